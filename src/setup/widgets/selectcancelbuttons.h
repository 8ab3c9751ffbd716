#pragma once
// The button row of the picker windows: "Auswahl" (default button) and
// "Abbruch" at the bottom right.
class QHBoxLayout;
class QPushButton;
class QWidget;

QHBoxLayout* SelectCancelButtons(QWidget* owner, QPushButton*& select, QPushButton*& cancel);
