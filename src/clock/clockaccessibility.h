#pragma once
// What the clock windows show, for assistive technology: a painted label
// (FitLabel) reports its current text as its name, the level's pie (TimePie)
// is a chart with the elapsed part as its value (a PictureBox describes
// itself, see core/picturebox.cpp). Installed once, by the first such widget.
namespace ClockAccessibility {
void install();
}
