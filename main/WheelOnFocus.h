#pragma once

// A drop-down on a page that scrolls takes the mouse wheel only once the
// user has clicked into it. A wheel turned over it while the user scrolls
// the page scrolls the page: a setting must not change because its list
// passed under the pointer.

class QComboBox;

void TakeWheelOnlyWhenFocused(QComboBox& box);
