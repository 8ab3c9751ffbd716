#pragma once
// Base of every window: its own localiser bound to LocalizeForm, and F1 help from
// the window's help keyword ("HTML/<page>").
#include <QDialog>
#include <QString>

class TPOLocalizer;

class TPoForm : public QDialog {
    Q_OBJECT
public:
    explicit TPoForm(QWidget* AOwner = nullptr);

    TPOLocalizer* POLocalizer = nullptr;
    QString HelpKeyword;

    // Refills every caption, hint and text of the window from resource strings.
    virtual void LocalizeForm() = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
