/*
 * Writes recorded input events as a text macro file and reads them back under strict checks.
 * format writes the header line, then one line per event from formatLine, with values
 * percent-encoded so that a blank only ever separates fields. parse admits only printable ASCII
 * and line breaks and demands the header. It gives each non-blank line to parseLine and refuses
 * the whole file at the first line that fails. parseLine removes each field as it reads it, and
 * refuses unknown or repeated keys, missing fields and values out of range.
 */
#include "tools/MacroFile.h"

#include "platform/TextFile.h"

#include <QHash>
#include <QUrl>

#include <cmath>

namespace MacroFile {

namespace {

// Everything printable stays readable except the blank that separates the
// fields, the '=' inside them and the escape itself.
const QByteArray kReadable = QByteArrayLiteral("!\"#$&'()*+,/:;<>?@[\\]^`{|}");
// The same inside a path step, where '/' separates the steps.
const QByteArray kReadableStep = QByteArrayLiteral("!\"#$&'()*+,:;<>?@[\\]^`{|}");
// A macro longer than a day between two events is not one we wrote.
constexpr qint64 kLongestWait = 24LL * 60 * 60 * 1000;
// The largest absolute x or y accepted for a mouse position.
constexpr double kFarthest = 1e6;

struct TypeName {
    MacroEvent::Type type;
    const char* name;
};
// Maps each event type to the name stored in the event field; parsing and formatting both search
// this table.
constexpr TypeName kTypeNames[] = {
    {MacroEvent::Type::KeyPress, "KeyPress"},
    {MacroEvent::Type::KeyRelease, "KeyRelease"},
    {MacroEvent::Type::Shortcut, "Shortcut"},
    {MacroEvent::Type::MousePress, "MousePress"},
    {MacroEvent::Type::MouseRelease, "MouseRelease"},
    {MacroEvent::Type::MouseDoubleClick, "MouseDoubleClick"},
    {MacroEvent::Type::MouseMove, "MouseMove"},
    {MacroEvent::Type::Wheel, "Wheel"},
};

// Besides the characters in readable, QUrl leaves letters, digits and - . _ ~ as they are; a blank
// becomes %20, '=' %3D and '%' %25, and text outside ASCII becomes its UTF-8 bytes in percent
// form.
QString encode(const QString& value, const QByteArray& readable = kReadable) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value, readable));
}

QString encodePath(const QStringList& steps) {
    QStringList encoded;
    for (const QString& step : steps)
        encoded << encode(step, kReadableStep);
    return encoded.join(u'/');
}

// Invalid UTF-8 is altered when it is converted to a QString, so re-encoding no longer gives the
// same bytes and the value is refused.
std::optional<QString> decode(const QString& value) {
    const QByteArray bytes = QByteArray::fromPercentEncoding(value.toLatin1());
    QString text = QString::fromUtf8(bytes);
    // Bytes that are not UTF-8 were not written by us.
    if (text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

// An empty value yields an empty list; every step must decode and also split as Class#index#name.
std::optional<QStringList> decodePath(const QString& value) {
    if (value.isEmpty())
        return QStringList();
    QStringList steps;
    for (const QString& part : value.split(u'/')) {
        const std::optional<QString> step = decode(part);
        if (!step || !parseTargetStep(*step))
            return std::nullopt;
        steps << *step;
    }
    return steps;
}

// Ten significant digits, in whichever of fixed or exponent form 'g' chooses.
QString number(double value) {
    return QString::number(value, 'g', 10);
}

// The fields of one line, each key once; nothing when the line is damaged.
std::optional<QHash<QString, QString>> fieldsOf(const QString& line) {
    // Blanks split the tokens and empty tokens are skipped, so runs of blanks are accepted. A
    // token with no '=' or an empty key fails, and the value is everything after the first '='.
    QHash<QString, QString> fields;
    for (const QString& token : line.split(u' ', Qt::SkipEmptyParts)) {
        const qsizetype equals = token.indexOf(u'=');
        if (equals <= 0)
            return std::nullopt;
        const QString key = token.left(equals);
        if (fields.contains(key))
            return std::nullopt;
        fields.insert(key, token.mid(equals + 1));
    }
    return fields;
}

// Text that toLongLong rejects, or a value outside [low, high], gives nothing; the callers' ranges
// keep each result fit for the int it is cast to.
std::optional<qint64> wholeNumber(const QString& text, qint64 low, qint64 high) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

std::optional<double> coordinate(const QString& text) {
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > kFarthest)
        return std::nullopt;
    return value;
}

std::optional<MacroEvent> parseLine(const QString& line) {
    std::optional<QHash<QString, QString>> read = fieldsOf(line);
    if (!read)
        return std::nullopt;
    QHash<QString, QString>& fields = *read;
    // Each field is taken out as it is used; one left over is one we do not know.
    const auto take = [&fields](const char* key) -> std::optional<QString> {
        const QString name = QString::fromLatin1(key);
        if (!fields.contains(name))
            return std::nullopt;
        return fields.take(name);
    };

    MacroEvent event;
    const std::optional<QString> type = take("event");
    if (!type)
        return std::nullopt;
    bool known = false;
    for (const TypeName& name : kTypeNames) {
        if (*type == QLatin1String(name.name)) {
            event.type = name.type;
            known = true;
        }
    }
    if (!known)
        return std::nullopt;

    const std::optional<QString> wait = take("wait");
    const std::optional<QString> target = take("target");
    const std::optional<QString> modifiers = take("modifiers");
    // An empty target is refused here, while an empty editor path is accepted further down.
    if (!wait || !target || !modifiers || target->isEmpty())
        return std::nullopt;
    // kLongestWait is 86,400,000 ms, well inside int.
    const std::optional<qint64> waitValue = wholeNumber(*wait, 0, kLongestWait);
    const std::optional<QStringList> targetPath = decodePath(*target);
    // The range is an unsigned 32-bit one, and the cast through quint32 keeps the bits; a set top
    // bit becomes a negative int, which formatLine writes back through quint32 as the same digits.
    const std::optional<qint64> modifierBits = wholeNumber(*modifiers, 0, 0xffffffffLL);
    if (!waitValue || !targetPath || !modifierBits)
        return std::nullopt;
    event.wait = int(*waitValue);
    event.target = *targetPath;
    event.modifiers = int(quint32(*modifierBits));
    if (const std::optional<QString> editor = take("editor")) {
        const std::optional<QStringList> below = decodePath(*editor);
        if (!below)
            return std::nullopt;
        event.inEditor = true;
        event.belowEditor = *below;
    }

    if (event.isKey()) {
        const std::optional<QString> key = take("key");
        const std::optional<QString> text = take("text");
        const std::optional<QString> repeat = take("repeat");
        if (!key || !text || !repeat)
            return std::nullopt;
        const std::optional<qint64> keyValue = wholeNumber(*key, 0, 0x7fffffff);
        const std::optional<QString> textValue = decode(*text);
        // repeat must be exactly "0" or "1".
        if (!keyValue || !textValue || (*repeat != u"0" && *repeat != u"1"))
            return std::nullopt;
        event.key = int(*keyValue);
        event.text = *textValue;
        event.autoRepeat = *repeat == u"1";
    } else {
        const std::optional<QString> x = take("x");
        const std::optional<QString> y = take("y");
        const std::optional<QString> buttons = take("buttons");
        if (!x || !y || !buttons)
            return std::nullopt;
        const std::optional<double> xValue = coordinate(*x);
        const std::optional<double> yValue = coordinate(*y);
        const std::optional<qint64> buttonBits = wholeNumber(*buttons, 0, 0x7fffffff);
        if (!xValue || !yValue || !buttonBits)
            return std::nullopt;
        event.position = QPointF(*xValue, *yValue);
        event.buttons = int(*buttonBits);
        // A wheel event carries dx and dy, any other mouse event a single button; a field of the
        // other kind is left over and refuses the line.
        if (event.type == MacroEvent::Type::Wheel) {
            const std::optional<QString> dx = take("dx");
            const std::optional<QString> dy = take("dy");
            if (!dx || !dy)
                return std::nullopt;
            const std::optional<qint64> dxValue = wholeNumber(*dx, -100000, 100000);
            const std::optional<qint64> dyValue = wholeNumber(*dy, -100000, 100000);
            if (!dxValue || !dyValue)
                return std::nullopt;
            event.deltaX = int(*dxValue);
            event.deltaY = int(*dyValue);
        } else {
            const std::optional<QString> button = take("button");
            if (!button)
                return std::nullopt;
            const std::optional<qint64> buttonValue = wholeNumber(*button, 0, 0x7fffffff);
            if (!buttonValue)
                return std::nullopt;
            event.button = int(*buttonValue);
        }
    }
    if (!fields.isEmpty())
        return std::nullopt;
    return event;
}

// Fields go out in a fixed order: wait, event, target, the optional editor, modifiers, then the
// key or mouse fields. parseLine reads them into a hash, so it accepts them in any order.
QString formatLine(const MacroEvent& event) {
    QString name;
    for (const TypeName& typeName : kTypeNames) {
        if (typeName.type == event.type)
            name = QString::fromLatin1(typeName.name);
    }
    QStringList fields{QStringLiteral("wait=%1").arg(event.wait), QStringLiteral("event=") + name,
                       QStringLiteral("target=") + encodePath(event.target)};
    if (event.inEditor)
        fields << QStringLiteral("editor=") + encodePath(event.belowEditor);
    fields << QStringLiteral("modifiers=%1").arg(quint32(event.modifiers));
    if (event.isKey()) {
        fields << QStringLiteral("key=%1").arg(event.key)
               << QStringLiteral("text=") + encode(event.text)
               << QStringLiteral("repeat=%1").arg(event.autoRepeat ? 1 : 0);
    } else {
        fields << QStringLiteral("x=") + number(event.position.x())
               << QStringLiteral("y=") + number(event.position.y())
               << QStringLiteral("buttons=%1").arg(event.buttons);
        if (event.type == MacroEvent::Type::Wheel)
            fields << QStringLiteral("dx=%1").arg(event.deltaX)
                   << QStringLiteral("dy=%1").arg(event.deltaY);
        else
            fields << QStringLiteral("button=%1").arg(event.button);
    }
    return fields.join(u' ');
}

} // namespace

// For example, "Button", 2 and "ok" give "Button#2#ok".
QString targetStep(const QString& className, int index, const QString& objectName) {
    return className + u'#' + QString::number(index) + u'#' + objectName;
}

// Splits at the first two '#': the class name must not be empty, the index must be a number from 0
// to 1,000,000, and the rest is the name, which may itself contain '#'. "Button#2#ok" gives
// {"Button", 2, "ok"}.
std::optional<TargetStep> parseTargetStep(const QString& step) {
    const qsizetype first = step.indexOf(u'#');
    const qsizetype second = first < 0 ? -1 : step.indexOf(u'#', first + 1);
    if (first <= 0 || second < 0)
        return std::nullopt;
    const std::optional<qint64> index =
        wholeNumber(step.mid(first + 1, second - first - 1), 0, 1000000);
    if (!index)
        return std::nullopt;
    return TargetStep{step.left(first), int(*index), step.mid(second + 1)};
}

QString format(const QList<MacroEvent>& events) {
    QString text = kHeader + u'\n';
    for (const MacroEvent& event : events)
        text += formatLine(event) + u'\n';
    return text;
}

std::optional<QList<MacroEvent>> parse(const QByteArray& bytes) {
    // Only printable ASCII and line breaks: anything else is not a macro of ours.
    for (const char c : bytes) {
        // With every byte below 0x7f, the Latin-1 conversion below yields one character per byte.
        const auto u = static_cast<unsigned char>(c);
        if ((u < 0x20 || u > 0x7e) && u != '\n' && u != '\r')
            return std::nullopt;
    }
    // Splitting on '\n' and dropping a trailing '\r' accepts both line-break styles; the empty
    // piece after a final '\n' is skipped as blank.
    QStringList lines = QString::fromLatin1(bytes).split(u'\n');
    for (QString& line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    if (lines.isEmpty() || lines.first() != kHeader)
        return std::nullopt;
    QList<MacroEvent> events;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (lines[i].trimmed().isEmpty())
            continue;
        const std::optional<MacroEvent> event = parseLine(lines[i]);
        if (!event)
            return std::nullopt;
        events << *event;
    }
    return events;
}

std::optional<QList<MacroEvent>> read(const QString& path, QString* error, qint64 byteLimit) {
    // parse itself never writes to error.
    const std::optional<QByteArray> bytes = TextFile::readBytes(path, byteLimit, error);
    if (!bytes)
        return std::nullopt;
    return parse(*bytes);
}

bool write(const QString& path, const QList<MacroEvent>& events, QString* error) {
    // Everything format produces is ASCII: the header, names, numbers and percent-encoded values.
    return TextFile::write(path, format(events), TextEncoding::Utf8, error);
}

} // namespace MacroFile
