#pragma once
// What the clock windows show, for assistive technology: a painted label
// (FitLabel) reports its current text as its name, a picture (PictureBox) is a
// graphic named by its accessible name. Installed once, by the first such widget.
namespace ClockAccessibility {
void install();
}
