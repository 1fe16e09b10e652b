#pragma once

class QFileDialog;

// Widens the dialog's detail view so that no column is cut short: names, sizes, types and
// dates are read whole. The dialog stays within its screen.
void showColumnsWhole(QFileDialog& dialog);
