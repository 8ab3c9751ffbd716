#pragma once
// What the clock windows show, for assistive technology: a painted label
// (FitLabel) reports its current text as its name (a PictureBox describes
// itself, see core/picturebox.cpp). Installed once, by the first such widget.
namespace ClockAccessibility {
void install();
}
