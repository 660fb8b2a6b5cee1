// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology (screen readers and the like, over AT-SPI or UI Automation) learns of
// the program's own controls, beyond what Qt tells of its standard ones:
// - a Selector reports the value, minimum and maximum the user sees (the scroll bar beneath
//   holds them negated), with what the value stands for as its value text and description, and
//   takes a value set by the reader the same way;
// - a caption that can be clicked (ClickableLabel) has a press action;
// - a text box's typing area does not tell of the focus again: the box tells it;
// - the photo area is a picture; the lines drawn over it are decoration, in no window's list of
//   controls;
// - a window made directly from QWidget (the main, zoom and splash windows) is a window.
// Names come from the controls' accessible names and their captions' buddies, as for any widget.

// Installs the interfaces once for the whole program; further calls do nothing. GUI thread. A
// window calls it before it makes its first control: an interface is made when assistive
// technology first asks for a control (setting its accessible name does), and then kept.
void installAccessibleControls();
