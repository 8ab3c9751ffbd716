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
    // "HTML/<page>" of the help folder, or empty.
    QString HelpKeyword;
    // Whether F1 (and Shift+F1) reaches the window wherever the focus is in it.
    // Set it before the window is first shown.
    bool KeyPreview = true;

    // Refills every caption, hint and text of the window from resource strings.
    virtual void LocalizeForm() = 0;

    // What F1 does: shows the page of the window's keyword or, in a window
    // without one, of the nearest frame with a keyword around the focused
    // control. Returns the keyword asked for ("" when there was none).
    QString ShowContextHelp();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool m_helpKeysInstalled = false;
};
