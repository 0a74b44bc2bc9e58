/*
 * Reads, writes and updates the .sci settings files of a language. Reading goes through
 * logicalLines, which drops comments and joins continued lines. Each key=value is then sorted into
 * lexer, extensions, keyword sets, styles, properties, comment markers or the editor look, with
 * faulty lines listed as problems. formatSciProperties writes a fresh file under a fixed header.
 * updateSciProperties rewrites existing text, keeping comments, rejected lines and unchanged
 * settings verbatim. Both writers share settingIdentities and formatSetting, so a setting's
 * identity and written form agree between them.
 */
#include "documents/SciPropertyFile.h"

#include "platform/TextFile.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>

// All eight attributes must match.
bool SciStyle::operator==(const SciStyle& other) const {
    return fore == other.fore && back == other.back && bold == other.bold &&
           italic == other.italic && underline == other.underline && eolFilled == other.eolFilled &&
           font == other.font && size == other.size;
}

// All seven look values must match. The optional ones compare equal only when both are unset or
// both hold the same value.
bool SciEditorLook::operator==(const SciEditorLook& other) const {
    return caretFore == other.caretFore && caretLine == other.caretLine &&
           caretLineBack == other.caretLineBack && selectionFore == other.selectionFore &&
           selectionBack == other.selectionBack && edgeColumn == other.edgeColumn &&
           edgeColour == other.edgeColour;
}

namespace {

// One setting after continued lines are joined, with the number of its first physical line for
// problem reports.
struct LogicalLine {
    int number = 0; // line of the file where the setting starts
    QString text;
};

QString withoutTrailingBlanks(const QString& text) {
    int end = text.size();
    // QChar::isSpace covers tabs and other Unicode blanks as well as ' '.
    while (end > 0 && text.at(end - 1).isSpace()) {
        --end;
    }
    return text.left(end);
}

// Splits the text into settings: comments and blank lines dropped, continued lines
// joined. LF and CR LF line ends are read alike.
QVector<LogicalLine> logicalLines(QString text) {
    // A leading U+FEFF byte order mark would otherwise become part of the first key.
    if (text.startsWith(QChar(0xFEFF))) {
        text.remove(0, 1);
    }
    const QStringList physical = text.split(QLatin1Char('\n'));
    QVector<LogicalLine> result;
    bool continuing = false;
    for (int i = 0; i < physical.size(); ++i) {
        QString line = physical.at(i);
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        // Blank and '#' lines are skipped only where a setting would start. After a continuation,
        // a blank line ends the setting and a '#' line is taken as text.
        if (!continuing) {
            const QString trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#'))) {
                continue;
            }
            // A new setting starts with empty text, and its pieces are added below. Because
            // continuing starts false, result is never empty when a piece is added.
            result.append({i + 1, QString()});
        }
        QString piece = withoutTrailingBlanks(line);
        continuing = piece.endsWith(QLatin1Char('\\'));
        if (continuing) {
            piece = withoutTrailingBlanks(piece.left(piece.size() - 1));
        }
        QString& joined = result.last().text;
        // The first piece keeps its leading blanks, which comment markers need. Later pieces are
        // trimmed and joined with one blank: "keywords.0=a \" then "   b" gives "keywords.0=a b".
        if (joined.isEmpty()) {
            joined = piece;
        } else {
            joined += QLatin1Char(' ') + piece.trimmed();
        }
    }
    return result;
}

// The number after a key's prefix ("keywords.3" -> 3), or -1 when it is not a
// decimal number within 0..maximum.
int indexAfterPrefix(const QString& key, const QString& prefix, int maximum) {
    // One to three digits: "style.007" reads as 7, while "style.1000", "style.-1" and "style." are
    // refused.
    const QString digits = key.mid(prefix.size());
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,3}$"));
    if (!decimal.match(digits).hasMatch()) {
        return -1;
    }
    const int index = digits.toInt();
    return index <= maximum ? index : -1;
}

bool parseColour(const QString& text, QColor& colour) {
    // Exactly '#' and six hex digits; short forms and colour names are refused, even though QColor
    // would take them.
    static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (!hex.match(text).hasMatch()) {
        return false;
    }
    colour = QColor(text);
    return colour.isValid();
}

// Reads the attributes of a style line; on failure `error` says what is wrong.
bool parseStyle(const QString& value, SciStyle& style, QString& error) {
    // Items are separated by commas, and the empty items left by doubled or trailing commas are
    // ignored. Names are case-insensitive; arguments keep their case.
    const QStringList items = value.split(QLatin1Char(','));
    for (const QString& rawItem : items) {
        const QString item = rawItem.trimmed();
        if (item.isEmpty()) {
            continue;
        }
        const int colon = item.indexOf(QLatin1Char(':'));
        const QString name = (colon < 0 ? item : item.left(colon)).trimmed().toLower();
        const QString argument = colon < 0 ? QString() : item.mid(colon + 1).trimmed();
        // Without a colon only the four flags are known. A flag can only be switched on, never
        // off.
        if (colon < 0) {
            if (name == QLatin1String("bold")) {
                style.bold = true;
            } else if (name == QLatin1String("italic")) {
                style.italic = true;
            } else if (name == QLatin1String("underline")) {
                style.underline = true;
            } else if (name == QLatin1String("eolfilled")) {
                style.eolFilled = true;
            } else {
                error = QStringLiteral("unknown style attribute \"%1\"").arg(item);
                return false;
            }
        } else if (name == QLatin1String("fore") || name == QLatin1String("back")) {
            QColor colour;
            if (!parseColour(argument, colour)) {
                error = QStringLiteral("colour \"%1\" is not of the form #RRGGBB").arg(argument);
                return false;
            }
            (name == QLatin1String("fore") ? style.fore : style.back) = colour;
        } else if (name == QLatin1String("font")) {
            if (argument.isEmpty()) {
                error = QStringLiteral("font without a name");
                return false;
            }
            style.font = argument;
        } else if (name == QLatin1String("size")) {
            bool ok = false;
            const int size = argument.toInt(&ok);
            // toInt fails on any non-digit. Sizes are kept within 1..999, which leaves 0 to mean
            // no size given; formatStyle omits it.
            if (!ok || size < 1 || size > 999) {
                error =
                    QStringLiteral("size \"%1\" is not a whole number from 1 to 999").arg(argument);
                return false;
            }
            style.size = size;
        } else {
            error = QStringLiteral("unknown style attribute \"%1\"").arg(item);
            return false;
        }
    }
    return true;
}

const QString kKeywordsPrefix = QStringLiteral("keywords.");
const QString kStylePrefix = QStringLiteral("style.");
const QString kPropertyPrefix = QStringLiteral("property.");
const QString kCommentPrefix = QStringLiteral("comment.");

// Only the kinds in kSciCommentKinds are accepted, compared exactly and case-sensitively.
bool isCommentKind(const QString& kind) {
    for (const char* known : kSciCommentKinds) {
        if (kind == QLatin1String(known))
            return true;
    }
    return false;
}

// The keys of the editor's own look, in the order they are written.
enum class LookValue { Colour, Flag, Column };
// A look key and its value kind. For colour keys, colour points to the member in SciEditorLook; it
// is null for the flag and column keys, which have fields of their own.
struct LookKey {
    const char* key;
    LookValue kind;
    QColor SciEditorLook::*colour;
};
// This order is the order settingIdentities lists look values in, and so the order a new file
// writes them in.
const LookKey kLookKeys[] = {
    {"caret.fore", LookValue::Colour, &SciEditorLook::caretFore},
    {"caret.line", LookValue::Flag, nullptr},
    {"caret.line.back", LookValue::Colour, &SciEditorLook::caretLineBack},
    {"selection.fore", LookValue::Colour, &SciEditorLook::selectionFore},
    {"selection.back", LookValue::Colour, &SciEditorLook::selectionBack},
    {"edge.column", LookValue::Column, nullptr},
    {"edge.colour", LookValue::Colour, &SciEditorLook::edgeColour},
};

const LookKey* lookKey(const QString& key) {
    for (const LookKey& known : kLookKeys) {
        if (key == QLatin1String(known.key))
            return &known;
    }
    return nullptr;
}

// An invalid QColor counts as an unset colour, while the flag and column are std::optional.
bool lookValueSet(const SciEditorLook& look, const LookKey& key) {
    switch (key.kind) {
    case LookValue::Colour:
        return (look.*key.colour).isValid();
    case LookValue::Flag:
        return look.caretLine.has_value();
    case LookValue::Column:
        return look.edgeColumn.has_value();
    }
    return false;
}

// Reads one look value; on failure `error` says what is wrong.
bool parseLookValue(const LookKey& key, const QString& value, SciEditorLook& look, QString& error) {
    switch (key.kind) {
    case LookValue::Colour: {
        QColor colour;
        if (!parseColour(value, colour)) {
            error = QStringLiteral("colour \"%1\" is not of the form #RRGGBB").arg(value);
            return false;
        }
        look.*key.colour = colour;
        return true;
    }
    case LookValue::Flag:
        // Only the exact strings "0" and "1" are taken; "true" or "01" are refused.
        if (value != QLatin1String("0") && value != QLatin1String("1")) {
            error = QStringLiteral("%1 must be 0 or 1").arg(QLatin1String(key.key));
            return false;
        }
        look.caretLine = value == QLatin1String("1");
        return true;
    case LookValue::Column: {
        bool ok = false;
        const int column = value.toInt(&ok);
        // 0 is allowed; the written header describes it as no edge line.
        if (!ok || column < 0 || column > kSciMaxEdgeColumn) {
            error = QStringLiteral("%1 must be a whole number from 0 to %2")
                        .arg(QLatin1String(key.key))
                        .arg(kSciMaxEdgeColumn);
            return false;
        }
        look.edgeColumn = column;
        return true;
    }
    }
    return false;
}

QString formatLookValue(const SciEditorLook& look, const LookKey& key) {
    switch (key.kind) {
    case LookValue::Colour:
        // QColor::name gives lower-case "#rrggbb", and it is upper-cased so written colours look
        // alike.
        return (look.*key.colour).name().toUpper();
    case LookValue::Flag:
        // value_or fills unset values, but formatSetting calls this only when lookValueSet is
        // true.
        return look.caretLine.value_or(false) ? QStringLiteral("1") : QStringLiteral("0");
    case LookValue::Column:
        return QString::number(look.edgeColumn.value_or(0));
    }
    return {};
}

} // namespace

SciPropertyFile parseSciProperties(const QString& text) {
    SciPropertyFile file;
    file.loaded = true;
    // lexer and extensions take their first accepted value; later lines are reported, not applied.
    bool seenLexer = false;
    bool seenExtensions = false;

    for (const LogicalLine& line : logicalLines(text)) {
        auto problem = [&](const QString& message) {
            file.problems.append({line.number, message});
        };

        // The first '=' splits, so a value may itself hold '='.
        const int equals = line.text.indexOf(QLatin1Char('='));
        if (equals < 0) {
            problem(QStringLiteral("expected key=value"));
            continue;
        }
        const QString key = line.text.left(equals).trimmed();
        // Values are trimmed, except comment markers below, which are cut from the untrimmed line.
        const QString value = line.text.mid(equals + 1).trimmed();

        if (key == QLatin1String("lexer")) {
            static const QRegularExpression blank(QStringLiteral("\\s"));
            // A lexer value with blanks is refused and does not count as set, so a correct lexer
            // line after it is still taken.
            if (value.isEmpty() || value.contains(blank)) {
                problem(QStringLiteral("lexer name \"%1\" must be one word").arg(value));
            } else if (seenLexer) {
                problem(QStringLiteral("lexer is set twice"));
            } else {
                file.lexer = value;
                seenLexer = true;
            }
        } else if (key == QLatin1String("extensions")) {
            if (seenExtensions) {
                problem(QStringLiteral("extensions are set twice"));
            } else {
                file.extensions = value;
                seenExtensions = true;
            }
        } else if (key.startsWith(kKeywordsPrefix)) {
            const int index = indexAfterPrefix(key, kKeywordsPrefix, kSciMaxKeywordSet);
            if (index < 0) {
                problem(QStringLiteral("keyword set in \"%1\" must be a number from 0 to %2")
                            .arg(key)
                            .arg(kSciMaxKeywordSet));
                continue;
            }
            // Repeated keywords.N lines add to the set rather than replace it, and duplicates
            // stay. "keywords.0=if else" then "keywords.0=for" gives "if else for".
            const QStringList words =
                value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            // The set is stored as one blank-separated string, so it is split again before adding.
            QStringList all =
                file.keywords.value(index).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            all += words;
            file.keywords.insert(index, all.join(QLatin1Char(' ')));
        } else if (key.startsWith(kStylePrefix)) {
            const int number = indexAfterPrefix(key, kStylePrefix, kSciMaxStyle);
            if (number < 0) {
                problem(QStringLiteral("style in \"%1\" must be a number from 0 to %2")
                            .arg(key)
                            .arg(kSciMaxStyle));
                continue;
            }
            // A style number is taken once. A style that failed to parse was never stored, so a
            // later line for that number is still accepted.
            if (file.styles.contains(number)) {
                problem(QStringLiteral("style %1 is set twice").arg(number));
                continue;
            }
            SciStyle style;
            QString error;
            if (!parseStyle(value, style, error)) {
                problem(error);
                continue;
            }
            file.styles.insert(number, style);
        } else if (key.startsWith(kPropertyPrefix)) {
            // The name is whatever follows the prefix, dots included: "property.fold.compact"
            // stores "fold.compact".
            const QString name = key.mid(kPropertyPrefix.size());
            if (name.isEmpty()) {
                problem(QStringLiteral("property without a name"));
            } else if (file.properties.contains(name)) {
                problem(QStringLiteral("property %1 is set twice").arg(name));
            } else {
                file.properties.insert(name, value);
            }
        } else if (key.startsWith(kCommentPrefix)) {
            const QString kind = key.mid(kCommentPrefix.size());
            if (!isCommentKind(kind)) {
                problem(QStringLiteral("unknown comment kind \"%1\"").arg(kind));
            } else if (file.comments.contains(kind)) {
                problem(QStringLiteral("comment %1 is set twice").arg(kind));
            } else {
                // Markers keep their leading blanks: a box's middle and end
                // line up under its start that way.
                file.comments.insert(kind, line.text.mid(equals + 1));
            }
        } else if (const LookKey* look = lookKey(key)) {
            // A look key is taken once. A faulty value leaves it unset, so a later correct line is
            // accepted.
            QString error;
            if (lookValueSet(file.look, *look)) {
                problem(QStringLiteral("%1 is set twice").arg(key));
            } else if (!parseLookValue(*look, value, file.look, error)) {
                problem(error);
            }
        } else {
            // Any other key, a misspelt one for example, is reported and ignored.
            problem(QStringLiteral("unknown key \"%1\"").arg(key));
        }
    }
    return file;
}

SciPropertyFile loadSciPropertyFile(const QString& path) {
    const TextReadResult read = TextFile::read(path);
    // An unreadable file gives a default result with loaded false, whereas every parse result
    // counts as loaded.
    if (!read.ok)
        return SciPropertyFile();
    return parseSciProperties(read.content.text);
}

namespace {

// Only attributes that are set are written, in a fixed order with colours upper-cased. A style
// with none gives an empty value ("style.5=").
QString formatStyle(const SciStyle& style) {
    QStringList items;
    if (style.fore.isValid()) {
        items << QStringLiteral("fore:") + style.fore.name().toUpper();
    }
    if (style.back.isValid()) {
        items << QStringLiteral("back:") + style.back.name().toUpper();
    }
    if (style.bold) {
        items << QStringLiteral("bold");
    }
    if (style.italic) {
        items << QStringLiteral("italic");
    }
    if (style.underline) {
        items << QStringLiteral("underline");
    }
    if (style.eolFilled) {
        items << QStringLiteral("eolfilled");
    }
    if (!style.font.isEmpty()) {
        items << QStringLiteral("font:") + style.font;
    }
    if (style.size > 0) {
        items << QStringLiteral("size:") + QString::number(style.size);
    }
    return items.join(QLatin1Char(','));
}

// keywords.N lines of at most about 100 characters, continued with '\'.
QString formatKeywords(int index, const QString& words) {
    QStringList list = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A set's order does not matter, but its last word may not end in '\', or the
    // reader would take it for a continuation mark.
    if (!list.isEmpty() && list.last().endsWith(QLatin1Char('\\'))) {
        // The word is moved to the front so it no longer ends the set. A word ending in '\' in the
        // middle is followed by a blank or by " \" and a line break, which the reader strips back
        // to the word.
        list.prepend(list.takeLast());
    }
    QString out = QStringLiteral("keywords.%1=").arg(index);
    int lineLength = out.size();
    for (int i = 0; i < list.size(); ++i) {
        const QString& word = list.at(i);
        if (i > 0) {
            // Wraps before a word that would pass 100 characters. A continuation line starts with
            // four blanks, which lineLength counts. The first word is never wrapped, so a longer
            // word can still exceed the limit.
            if (lineLength + 1 + word.size() > 100) {
                out += QStringLiteral(" \\\n    ");
                lineLength = 4;
            } else {
                out += QLatin1Char(' ');
                ++lineLength;
            }
        }
        out += word;
        lineLength += word.size();
    }
    return out + QLatin1Char('\n');
}

// Written only at the top of fresh files; updated files keep whatever header they already have.
const char kHeader[] =
    "# Editor settings of one language, read by OrbIDE when a document opens.\n"
    "#\n"
    "# One setting per line, key=value. Lines starting with '#' are comments.\n"
    "#   lexer=<name>            Scintilla lexer (cpp, d, pascal, vb, vbscript, hypertext,\n"
    "#                           haskell, python, null)\n"
    "#   extensions=<wildcards>  the files this language is for (informational)\n"
    "#   keywords.N=<words>      keyword set N (0-8) of the lexer, words separated by blanks;\n"
    "#                           a repeated keywords.N adds to the set\n"
    "#   style.N=<attributes>    look of the lexer's style number N (0-255), attributes\n"
    "#                           separated by ',': fore:#RRGGBB back:#RRGGBB bold italic\n"
    "#                           underline eolfilled font:<name> size:<points>\n"
    "#   property.<name>=<value> a lexer property, e.g. property.fold.compact=0\n"
    "#   comment.<kind>=<marker> a comment marker (block, stream.start, stream.end,\n"
    "#                           box.start, box.middle, box.end), taken as written after\n"
    "#                           '=', leading blanks included\n"
    "#   caret.fore=#RRGGBB      the caret's colour\n"
    "#   caret.line=0|1          highlight the caret's line, caret.line.back=#RRGGBB its\n"
    "#                           background\n"
    "#   selection.fore=#RRGGBB  text and background of the selection,\n"
    "#   selection.back=#RRGGBB\n"
    "#   edge.column=<0-999>     a vertical line at that column (0: none),\n"
    "#   edge.colour=#RRGGBB     and its colour\n"
    "# A line ending in '\\' continues on the next line (joined with one blank).\n"
    "\n";

} // namespace

namespace {

// The name a setting is known by, one per setting of a file: "lexer",
// "keywords.3", "style.12", "property.fold", "comment.block", "caret.fore"...
// Empty for a key that names no setting.
QString settingIdentity(const QString& key) {
    // Look keys and the two single keys are their own identity.
    if (key == QLatin1String("lexer") || key == QLatin1String("extensions") || lookKey(key))
        return key;
    if (key.startsWith(kKeywordsPrefix)) {
        const int index = indexAfterPrefix(key, kKeywordsPrefix, kSciMaxKeywordSet);
        // Numbers are normalised, so "keywords.03" and "keywords.3" name the same setting.
        return index < 0 ? QString() : kKeywordsPrefix + QString::number(index);
    }
    if (key.startsWith(kStylePrefix)) {
        const int number = indexAfterPrefix(key, kStylePrefix, kSciMaxStyle);
        return number < 0 ? QString() : kStylePrefix + QString::number(number);
    }
    if (key.startsWith(kPropertyPrefix))
        return key.size() > kPropertyPrefix.size() ? key : QString();
    if (key.startsWith(kCommentPrefix))
        return isCommentKind(key.mid(kCommentPrefix.size())) ? key : QString();
    return {};
}

// Every setting the file holds, in the order a new file lists them.
QStringList settingIdentities(const SciPropertyFile& file) {
    // Order: lexer, extensions, properties, comments, look, keywords, styles. Properties, keywords
    // and styles follow the iteration order of their containers.
    QStringList ids;
    if (!file.lexer.isEmpty())
        ids << QStringLiteral("lexer");
    if (!file.extensions.isEmpty())
        ids << QStringLiteral("extensions");
    for (auto it = file.properties.cbegin(); it != file.properties.cend(); ++it)
        ids << kPropertyPrefix + it.key();
    for (const char* kind : kSciCommentKinds) {
        if (file.comments.contains(QString::fromLatin1(kind)))
            ids << kCommentPrefix + QString::fromLatin1(kind);
    }
    for (const LookKey& key : kLookKeys) {
        if (lookValueSet(file.look, key))
            ids << QString::fromLatin1(key.key);
    }
    for (auto it = file.keywords.cbegin(); it != file.keywords.cend(); ++it)
        ids << kKeywordsPrefix + QString::number(it.key());
    for (auto it = file.styles.cbegin(); it != file.styles.cend(); ++it)
        ids << kStylePrefix + QString::number(it.key());
    return ids;
}

// The lines of one setting as a new file writes them; empty when the file
// does not hold it.
QString formatSetting(const SciPropertyFile& file, const QString& id) {
    // Every setting except keywords is one line id=value; keywords may span several lines.
    const auto line = [&id](const QString& value) { return id + u'=' + value + u'\n'; };
    if (id == QLatin1String("lexer"))
        return file.lexer.isEmpty() ? QString() : line(file.lexer);
    if (id == QLatin1String("extensions"))
        return file.extensions.isEmpty() ? QString() : line(file.extensions);
    if (const LookKey* key = lookKey(id))
        return lookValueSet(file.look, *key) ? line(formatLookValue(file.look, *key)) : QString();
    if (id.startsWith(kKeywordsPrefix)) {
        // The id comes from settingIdentity or settingIdentities, so its number is already
        // normalised and parses.
        const int index = id.mid(kKeywordsPrefix.size()).toInt();
        return file.keywords.contains(index) ? formatKeywords(index, file.keywords.value(index))
                                             : QString();
    }
    if (id.startsWith(kStylePrefix)) {
        const int number = id.mid(kStylePrefix.size()).toInt();
        return file.styles.contains(number) ? line(formatStyle(file.styles.value(number)))
                                            : QString();
    }
    if (id.startsWith(kPropertyPrefix)) {
        const QString name = id.mid(kPropertyPrefix.size());
        return file.properties.contains(name) ? line(file.properties.value(name)) : QString();
    }
    if (id.startsWith(kCommentPrefix)) {
        const QString kind = id.mid(kCommentPrefix.size());
        return file.comments.contains(kind) ? line(file.comments.value(kind)) : QString();
    }
    return {};
}

} // namespace

QString formatSciProperties(const SciPropertyFile& file) {
    QString out = QString::fromLatin1(kHeader);
    for (const QString& id : settingIdentities(file))
        out += formatSetting(file, id);
    return out;
}

QString updateSciProperties(const QString& original, const SciPropertyFile& file) {
    // The original is parsed again to learn which lines the reader rejected. Those lines are
    // copied as they stand and never matched to a setting.
    const SciPropertyFile old = parseSciProperties(original);
    QSet<int> faultyLines;
    for (const SciFileProblem& problem : old.problems)
        faultyLines.insert(problem.line);

    QString text = original;
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line break would leave an empty last element and add a blank line on output. Without
    // a final break, the last line still gets its '\n' below.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    for (QString& line : lines) {
        // CR LF ends are read, but every line is written back with '\n' alone.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }

    QString out;
    QSet<QString> written;
    for (int i = 0; i < lines.size();) {
        // One setting with its continuation lines, or one other line.
        int last = i;
        const QString trimmed = lines.at(i).trimmed();
        const bool setting = !trimmed.isEmpty() && !trimmed.startsWith(QLatin1Char('#'));
        if (setting) {
            // A setting takes its continuation lines along, as logicalLines joins them; comments
            // and blank lines stay single lines.
            while (last + 1 < lines.size() &&
                   withoutTrailingBlanks(lines.at(last)).endsWith(QLatin1Char('\\')))
                ++last;
        }
        QString verbatim;
        for (int k = i; k <= last; ++k)
            verbatim += lines.at(k) + QLatin1Char('\n');
        const int equals = lines.at(i).indexOf(QLatin1Char('='));
        // Only the first physical line is searched for '=' and checked against problem lines,
        // since problems carry the line where a setting starts.
        const QString id = setting && equals >= 0 && !faultyLines.contains(i + 1)
                               ? settingIdentity(lines.at(i).left(equals).trimmed())
                               : QString();
        if (id.isEmpty()) {
            // Comments, blank lines and lines the reader skips stay as they are.
            out += verbatim;
        } else if (formatSetting(old, id) == formatSetting(file, id)) {
            // When the setting formats the same in the old and new file, its original lines stay,
            // keeping their layout.
            out += verbatim;
            written.insert(id);
        } else if (!written.contains(id)) {
            // Changed in place; a setting no longer held goes away.
            out += formatSetting(file, id);
            // Marking it written drops any later lines of the same setting, such as a repeated
            // keywords.N whose whole new set was just written here.
            written.insert(id);
        }
        i = last + 1;
    }
    // Settings the new file holds but the old text lacked are appended at the end, in
    // settingIdentities order.
    for (const QString& id : settingIdentities(file)) {
        if (!written.contains(id))
            out += formatSetting(file, id);
    }
    return out;
}

bool saveSciPropertyFile(const QString& path, const SciPropertyFile& file, QString* error) {
    // A file already there keeps its comments and layout.
    const TextReadResult existing = TextFile::read(path);
    // When the existing file cannot be read, a fresh formatted file with the header is written
    // instead.
    const QString text =
        existing.ok ? updateSciProperties(existing.content.text, file) : formatSciProperties(file);
    // The text is encoded as UTF-8; a byte order mark in the old text was dropped by
    // updateSciProperties.
    return TextFile::safeSave(path, text.toUtf8(), error);
}
