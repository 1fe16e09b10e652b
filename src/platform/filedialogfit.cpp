/*
 * Fits the columns of a file dialog's tree view and widens the dialog by what they lack. Changes
 * in the file model restart a short timer, and its timeout runs fit(); a dialog without such a
 * view or model is left alone.
 */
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
        // Fitting to contents may narrow a column; the earlier width is then put back, so columns
        // only grow here.
        if (header->sectionSize(i) < before)
            header->resizeSection(i, before);
    }
    const int missing = header->length() - tree.viewport()->width();
    if (missing <= 0)
        return;
    // With columns of 620 in a viewport of 500, a dialog 700 wide becomes 820, or as wide as the
    // screen allows.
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
    // The columns are filled in bit by bit after the dialog has appeared (names first, then
    // types and dates), so they are fitted again, once, after each burst of changes.
    auto* again = new QTimer(&dialog);
    again->setSingleShot(true);
    again->setInterval(30);
    QObject::connect(again, &QTimer::timeout, &dialog, [&dialog, tree] { fit(dialog, *tree); });
    // Starting a running timer resets its 30 ms, so a burst of changes ends in one fit.
    const auto refit = [again] { again->start(); };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, again, refit);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, again, refit);
    QObject::connect(model, &QAbstractItemModel::dataChanged, again, refit);
    QObject::connect(model, &QAbstractItemModel::layoutChanged, again, refit);
    refit();
}
