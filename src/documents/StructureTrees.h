#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// The two trees of the file structure view as plain data, built from a
// document's text by the line tests of StructureLines.h. The window shows
// them through a model; nothing here knows a widget.

// The images of the structure trees, by index.
namespace StructureImage {
constexpr int Cpp = 0;
constexpr int Java = 1;
constexpr int D = 2;
constexpr int Class = 3;
constexpr int Entry = 4; // a function, an access section, other roots
} // namespace StructureImage

// A document's text split into lines once, for both trees. Line breaks are
// LF, CR LF or CR.
class StructureText {
public:
    explicit StructureText(QString text);
    qsizetype lineCount() const { return lines_.size(); }
    QStringView line(qsizetype index) const { return lines_[index]; }

private:
    QString text_;
    QList<QStringView> lines_;
};

struct StructureNode {
    QString caption;
    int image = StructureImage::Entry;
    int parent = -1; // -1: a root
    int row = 0;     // position among its siblings
    int sourceLine = -1;
    QList<int> children;
};
// Moved in memory as a whole when the list of nodes grows.
Q_DECLARE_TYPEINFO(StructureNode, Q_RELOCATABLE_TYPE);

// A forest of nodes kept in the order they were added. The flat index of a
// node is its position when the whole tree is walked depth first, roots in
// order, each node before its children: the tree's own order.
class StructureTree {
public:
    // Adds a node under the parent (-1 for a new root); gives its number.
    int add(int parent, QString caption, int image, int sourceLine);
    const StructureNode& node(int number) const { return nodes_[number]; }
    StructureNode& node(int number) { return nodes_[number]; }
    int size() const { return int(nodes_.size()); }
    bool isEmpty() const { return nodes_.isEmpty(); }
    const QList<int>& roots() const { return roots_; }
    // The node numbers in flat order, and the flat index of each node number.
    QList<int> flatOrder() const;
    QList<int> flatIndexes() const;

private:
    QList<StructureNode> nodes_;
    QList<int> roots_;
};

// Which parser a language's "Functions" tree uses, and whether it has a
// "Classes" tree; other languages keep both trees as they are.
enum class FunctionParser { None, CFamily, Basic, Pascal };
FunctionParser functionParserOf(int languageCode);
bool hasClassParser(int languageCode);
// The image of the "Functions" root for the language.
int functionsRootImage(int languageCode);

// Lines opening a block comment, after their leading blanks: "/*" in the C
// family, "{" in Pascal; "*/" and "}" close them.
struct CommentMarks {
    QStringView open;
    QStringView close;
};
inline constexpr CommentMarks kCComments{u"/*", u"*/"};
inline constexpr CommentMarks kPascalComments{u"{", u"}"};

// The first line at or after `index` that the parsers examine: a line opening
// a comment is passed over with every line up to the first one holding the
// close mark and the lines right after it that hold one too. `lineCount` when
// the comment is never closed.
qsizetype nextExaminedLine(const StructureText& text, qsizetype index, const CommentMarks& marks);

// The "Functions" tree: the root "Functions" with one child per recognised
// line, and in `functionLines` the source line of each child, unchanged.
StructureTree BuildFunctionStructure(const StructureText& text, int languageCode,
                                     QStringList& functionLines);
// The "Classes" tree of a C++ text: a root per class, its access sections
// and its members; members before the first section are roots too.
StructureTree BuildClassStructure(const StructureText& text);
