#pragma once

#include <QStringList>

// The numbering pass over an exported HTML page. The exporter ends every
// document line but the last with a file line that ends in "<br/></span>",
// and writes at most three closing lines after the last document line; the
// pass relies on nothing else.
namespace HtmlLineNumbers {

// Trims every line but the last, puts "k. " in front of each line holding a
// "<br/>" (the first one also wrapped in a span of style 10) and drops the
// lines that stand more than three lines after the last numbered one.
// Returns how many lines were numbered.
int AddLineNumbers(QStringList& lines);

} // namespace HtmlLineNumbers
