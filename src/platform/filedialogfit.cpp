#include "filedialogfit.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QScreen>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {

void fit(QFileDialog& dialog, QTreeView& tree)
{
    QHeaderView* header = tree.header();
    for (int i = 0; i < header->count(); ++i) {
        const int before = header->sectionSize(i);
        tree.resizeColumnToContents(i);
        if (header->sectionSize(i) < before)
            header->resizeSection(i, before);
    }
    const int missing = header->length() - tree.viewport()->width();
    if (missing <= 0)
        return;
    int width = dialog.width() + missing;
    if (const QScreen* screen = dialog.screen())
        width = std::min(width, screen->availableGeometry().width());
    dialog.resize(width, dialog.height());
}

} // namespace

void showColumnsWhole(QFileDialog& dialog)
{
    auto* tree = dialog.findChild<QTreeView*>();
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!tree || !model)
        return;
    // What the columns hold is known only once the folder has been read, after the dialog
    // has appeared.
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &dialog,
                     [&dialog, tree] { fit(dialog, *tree); });
    QTimer::singleShot(0, &dialog, [&dialog, tree] { fit(dialog, *tree); });
}
