#include "tools/HtmlLineNumbers.h"

#include "platform/StringHelpers.h"

namespace HtmlLineNumbers {

int AddLineNumbers(QStringList& lines) {
    const QString lineBreak = QStringLiteral("<br/>");
    const QString closer = QStringLiteral("</span>");
    int number = 1;
    qsizetype lastNumbered = -1;
    // The last line (the end of the page) is left as it is.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        QString line = StringHelpers::TrimControls(lines[i]).toString();
        if (line.contains(lineBreak)) {
            if (number == 1) {
                // The closing span of the line's last run is the last seven
                // characters: the number and the whole line go into one more.
                line.insert(qMax<qsizetype>(0, line.size() - closer.size()), closer);
                line.prepend(QStringLiteral("<span class=\"S10\">1. "));
            } else {
                line.prepend(QString::number(number) + QStringLiteral(". "));
            }
            ++number;
            lastNumbered = i;
        }
        lines[i] = line;
    }
    if (lastNumbered >= 0 && lines.size() > lastNumbered + 4)
        lines.erase(lines.begin() + lastNumbered + 4, lines.end());
    return number - 1;
}

} // namespace HtmlLineNumbers
