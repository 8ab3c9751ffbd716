#pragma once
// Base of every frame (a panel hosted in a window or another frame).
#include <QFrame>
#include <QString>

class TPOLocalizer;

class TPoFrame : public QFrame {
    Q_OBJECT
public:
    explicit TPoFrame(QWidget* AOwner = nullptr);

    TPOLocalizer* POLocalizer = nullptr;
    // "HTML/<page>": F1 shows it while the focus is inside the frame and the
    // window around it has no keyword of its own.
    QString HelpKeyword;

    virtual void LocalizeFrame() = 0;
};
