#pragma once

#include "searchstate.h"

#include <functional>

class RichTextControl;

enum class StepResult { Blank, Found, NotFound };

// Where a step looks from: past the selection (Find Next), or from the selection itself, so
// that a match already selected is found again (Replace).
enum class StepFrom { AfterSelection, Selection };

// One search step over RT. Down (or neither) searches forward from the selection, Up backward;
// after a step that found nothing, the next step in the same direction starts over from the
// top (Down) or the end (Up). A match becomes the selection; no match leaves it alone.
StepResult FindTxt(RichTextControl& RT, SearchState& s, const SearchRequest& r,
                   StepFrom from = StepFrom::AfterSelection);

// Replaces every match in the document, from the top, as one edit; the text put in is never
// searched again. beforeChange runs once, only when there is something to replace. Returns how
// many were replaced; the caret ends after the last one.
int replaceAll(RichTextControl& RT, SearchState& s, const SearchRequest& r,
               const QString& replacement, const std::function<void()>& beforeChange = {});

// The main window's Find Next: the last step's text and options, forward from the end of the
// selection, or from the top after a miss (FindPos -1). Returns the match's position or -1.
int findNextFromWindow(RichTextControl& RT, const SearchState& s, int FindPos);
