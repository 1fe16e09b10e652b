#pragma once

#include "pagegeometry.h"

#include <QString>

class QTextDocument;

// Writes document to path as a PDF laid out as it prints: on its own page when it has one,
// otherwise on fallback's paper. The document is laid out for the PDF (pass a copy of one on
// screen). Returns an empty string, or why the file could not be written.
QString exportPdf(QTextDocument& document, const QString& path,
                  const QPageLayout& fallback = localePaper());
