#pragma once

#include "rtf/pagesetup.h"

#include <QPageLayout>

// The document's page setup as Qt's printing describes a page, and back. RTF gives the
// paper as it lies, so a landscape page is wider than tall.
QPageLayout toPageLayout(const rtf::PageSetup& setup);
// The gutter has no place in a page layout; it comes from keep.
rtf::PageSetup fromPageLayout(const QPageLayout& layout, const rtf::PageSetup& keep = {});
