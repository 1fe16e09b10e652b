#pragma once

#include <QPageLayout>

class QTextDocument;

// The shortest distance from the paper's edge to the text on a page the document does not
// set up itself, unless the printer asks for more.
constexpr double kPageMarginMillimetres = 20.0;

// The page a document is laid out on: its own paper and margins when it has them, otherwise
// the fallback's paper with at least kPageMarginMillimetres on each side.
QPageLayout pageLayoutFor(const QTextDocument& document, const QPageLayout& fallback);

// A4, or Letter where the locale measures in inches, with no margins.
QPageLayout localePaper();
