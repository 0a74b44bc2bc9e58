#include "documents/StructureTrees.h"

#include "documents/LanguageTable.h"
#include "documents/StructureLines.h"

#include <optional>

// ---------------------------------------------------------------------------------
// Text and tree

StructureText::StructureText(QString text) : text_(std::move(text)) {
    const QStringView all(text_);
    const qsizetype n = all.size();
    // Lines of source are some 30 characters long.
    lines_.reserve(n / 32 + 1);
    qsizetype start = 0;
    if (!all.contains(u'\r')) {
        // The usual case, with the fast search for one character.
        for (qsizetype end = all.indexOf(u'\n'); end >= 0; end = all.indexOf(u'\n', start)) {
            lines_.append(all.sliced(start, end - start));
            start = end + 1;
        }
        lines_.append(all.sliced(start));
        return;
    }
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = all[i].unicode();
        if (c != u'\n' && c != u'\r')
            continue;
        lines_.append(all.sliced(start, i - start));
        if (c == u'\r' && i + 1 < n && all[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    lines_.append(all.sliced(start));
}

int StructureTree::add(int parent, QString caption, int image, int sourceLine) {
    const int number = int(nodes_.size());
    StructureNode node;
    node.caption = std::move(caption);
    node.image = image;
    node.parent = parent;
    node.sourceLine = sourceLine;
    QList<int>& siblings = parent < 0 ? roots_ : nodes_[parent].children;
    node.row = int(siblings.size());
    siblings.append(number);
    nodes_.append(std::move(node));
    return number;
}

QList<int> StructureTree::flatOrder() const {
    QList<int> order;
    order.reserve(nodes_.size());
    // Depth first without recursion: classes may nest deeply in odd texts.
    QList<int> pending;
    for (qsizetype i = roots_.size() - 1; i >= 0; --i)
        pending.append(roots_[i]);
    while (!pending.isEmpty()) {
        const int number = pending.takeLast();
        order.append(number);
        const QList<int>& children = nodes_[number].children;
        for (qsizetype i = children.size() - 1; i >= 0; --i)
            pending.append(children[i]);
    }
    return order;
}

QList<int> StructureTree::flatIndexes() const {
    const QList<int> order = flatOrder();
    QList<int> indexes(order.size());
    for (int flat = 0; flat < int(order.size()); ++flat)
        indexes[order[flat]] = flat;
    return indexes;
}

// ---------------------------------------------------------------------------------
// Parsers by language

FunctionParser functionParserOf(int languageCode) {
    switch (languageCode) {
    case LanguageCode::Cpp:
    case LanguageCode::Java:
    case LanguageCode::D:
    case LanguageCode::JavaScript:
    case LanguageCode::PHP:
        return FunctionParser::CFamily;
    case LanguageCode::VBNet:
    case LanguageCode::VBScript:
        return FunctionParser::Basic;
    case LanguageCode::Pascal:
        return FunctionParser::Pascal;
    default:
        return FunctionParser::None;
    }
}

bool hasClassParser(int languageCode) {
    return languageCode == LanguageCode::Cpp;
}

int functionsRootImage(int languageCode) {
    switch (languageCode) {
    case LanguageCode::Cpp:
        return StructureImage::Cpp;
    case LanguageCode::Java:
        return StructureImage::Java;
    case LanguageCode::D:
        return StructureImage::D;
    default:
        return StructureImage::Entry;
    }
}

qsizetype nextExaminedLine(const StructureText& text, qsizetype index, const CommentMarks& marks) {
    const qsizetype n = text.lineCount();
    while (index < n) {
        const QStringView line = text.line(index);
        qsizetype first = 0;
        while (first < line.size() && line[first].unicode() <= u' ')
            ++first;
        if (!line.sliced(first).startsWith(marks.open))
            return index;
        qsizetype end = index;
        while (end < n && !text.line(end).contains(marks.close))
            ++end;
        if (end == n)
            return n;
        ++end;
        while (end < n && text.line(end).contains(marks.close))
            ++end;
        index = end;
    }
    return n;
}

// ---------------------------------------------------------------------------------
// Functions

StructureTree BuildFunctionStructure(const StructureText& text, int languageCode,
                                     QStringList& functionLines) {
    functionLines.clear();
    StructureTree tree;
    const int root =
        tree.add(-1, QStringLiteral("Functions"), functionsRootImage(languageCode), -1);
    const FunctionParser parser = functionParserOf(languageCode);
    const qsizetype n = text.lineCount();
    const auto collect = [&](auto test, const CommentMarks* marks) {
        const auto next = [&](qsizetype index) {
            return marks ? nextExaminedLine(text, index, *marks) : index;
        };
        for (qsizetype i = next(0); i < n; i = next(i + 1)) {
            const QStringView line = text.line(i);
            if (std::optional<QString> caption = test(line)) {
                tree.add(root, std::move(*caption), StructureImage::Entry, int(i));
                functionLines.append(line.toString());
            }
        }
    };
    switch (parser) {
    case FunctionParser::CFamily:
        collect(StructureLineTests::cFunction, &kCComments);
        break;
    case FunctionParser::Basic:
        collect(StructureLineTests::basicRoutine, nullptr);
        break;
    case FunctionParser::Pascal:
        collect(StructureLineTests::pascalRoutine, &kPascalComments);
        break;
    case FunctionParser::None:
        break;
    }
    return tree;
}

// ---------------------------------------------------------------------------------
// Classes

namespace {

// Every class line starts a body of its own and a body without "};" runs to
// the end of the text, so a text full of unclosed classes would list each
// class again under every one before it. The tree stops growing here.
constexpr int kMostClassNodes = 250000;

// Whether a line holds "};", which ends a class body.
bool closesBody(QStringView line) {
    for (qsizetype at = line.indexOf(u'}'); at >= 0; at = line.indexOf(u'}', at + 1)) {
        if (at + 1 < line.size() && line[at + 1] == u';')
            return true;
    }
    return false;
}

// Whether a line holds ";" and no "}", as a member's line does.
bool holdsMemberEnd(QStringView line) {
    bool semicolon = false;
    for (const QChar ch : line) {
        if (ch == u'}')
            return false;
        semicolon = semicolon || ch == u';';
    }
    return semicolon;
}

// A class head that ends with ';' is a declaration ("class Foo;"): it has no
// body to list.
bool isDeclaration(const QString& head) {
    return head.endsWith(u';');
}

// Lists a class and its body, from its head line on. The body is read up to
// the first line holding "};"; a class inside it is listed under it and read
// to its own "};" before the outer body goes on.
void addClassBody(StructureTree& tree, const StructureText& text, qsizetype headLine,
                  const QString& head) {
    struct Open {
        int node;
        int section = -1;
        bool lastLineCloses = false; // the line read last holds "};"
    };
    QList<Open> open{
        {tree.add(-1, head, StructureImage::Class, int(headLine)), -1, closesBody(head)}};
    const qsizetype n = text.lineCount();
    qsizetype index = headLine;
    while (true) {
        if (open.last().lastLineCloses) {
            open.removeLast();
            if (open.isEmpty())
                return;
            continue;
        }
        index = nextExaminedLine(text, index + 1, kCComments);
        if (index >= n || tree.size() >= kMostClassNodes)
            return;
        const QStringView line = TrimBlanks(text.line(index));
        Open& current = open.last();
        for (QStringView label :
             {QStringView(u"public:"), QStringView(u"private:"), QStringView(u"protected:")}) {
            if (BeginsWithWord(line, label)) {
                current.section = tree.add(current.node, label.chopped(1).toString(),
                                           StructureImage::Entry, int(index));
                break;
            }
        }
        // The member test rewrites the line the class test then sees.
        QString rewritten;
        QStringView last = line;
        if (holdsMemberEnd(line)) {
            if (std::optional<QString> member = StructureLineTests::member(line)) {
                rewritten = std::move(*member);
                last = rewritten;
                tree.add(current.section, rewritten, StructureImage::Entry, int(index));
            }
        }
        if (std::optional<QString> nested = StructureLineTests::classHead(last)) {
            if (!isDeclaration(*nested)) {
                current.lastLineCloses = closesBody(*nested);
                const int node = tree.add(current.node, *nested, StructureImage::Class, int(index));
                open.append({node, -1, closesBody(*nested)});
                continue;
            }
        }
        current.lastLineCloses = closesBody(last);
    }
}

} // namespace

StructureTree BuildClassStructure(const StructureText& text) {
    StructureTree tree;
    const qsizetype n = text.lineCount();
    for (qsizetype i = nextExaminedLine(text, 0, kCComments);
         i < n && tree.size() < kMostClassNodes; i = nextExaminedLine(text, i + 1, kCComments)) {
        // Only the head is tested here; the lines of a body are examined
        // again, so a nested class is also a root of its own.
        if (!BeginsWithWord(text.line(i), u"class"))
            continue;
        if (std::optional<QString> head = StructureLineTests::classHead(text.line(i));
            head && !isDeclaration(*head))
            addClassBody(tree, text, i, *head);
    }
    return tree;
}
