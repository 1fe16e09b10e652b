#pragma once

class frmword;

// The main toolbar, the format bar with its hosted boxes, and the palette's host.
void buildToolbars(frmword& w);

// Twips to pixels at the window's logical DPI.
int twips(const frmword& w, double value);
