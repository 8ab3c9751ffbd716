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
    QString HelpKeyword;

    virtual void LocalizeFrame() = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
