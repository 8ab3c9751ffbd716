#pragma once
// The reply template editor: a subject line and a small rich-text editor for
// the body of a tournament's reply (confirmation, refusal or free text). The
// body is stored as RTF (RtfDocumentWriter) in table MailTexte through
// MailTemplateStore; RtfDocumentReader loads it back.
//
// Edits belong to the game and template kind they were loaded for: a save
// always files them there, whatever game or kind is set meanwhile. A failed
// save shows "Save image error:" with the reason, keeps the text and refuses
// the switch that asked for it (SetID / SetMailText return false).
#include "core/dmbrelvantix.h"
#include "core/poframe.h"

#include <QTextCharFormat>

class QAction;
class QGroupBox;
class QPlainTextEdit;
class QToolBar;
class ReplyTextEdit;
class TextStyleDialog;

class TfreKEditor : public TPoFrame {
    Q_OBJECT
public:
    explicit TfreKEditor(QWidget* AOwner = nullptr);
    ~TfreKEditor() override;

    void LocalizeFrame() override;

    // The game whose templates are edited. Unsaved edits are saved first
    // (under the game and kind they were loaded for); when that save fails,
    // nothing changes and the result is false. Loads nothing: the host calls
    // SetMailText for the kind it shows.
    bool SetID(int AValue);
    int Id() const { return FID_Game; }

    // Saves the shown template, then shows the stored template of that kind.
    // False when the save failed: the shown template stays.
    bool SetMailText(TMailLayout aMailLayout);
    TMailLayout MailLayout() const { return FMailLayout; }

    // Shows the stored template of the game and kind (Arial 12 and empty when
    // none was saved yet). A database error is shown and leaves the editor
    // read-only, so that nothing can overwrite the stored template.
    void LoadMailText(TMailLayout aMailLayout);
    // Saves the shown template when it was changed since it was loaded.
    // True when there was nothing to save or the save succeeded.
    bool SaveMailText();
    // Whether subject or body changed since the template was loaded or saved.
    bool Modified() const;

    // The subject and the body as RTF, as a save would store them.
    QString SubjectText() const;
    QByteArray BodyRtf() const;

    QGroupBox* grpMailSubject = nullptr;
    QPlainTextEdit* mmoSubject = nullptr;
    QGroupBox* grpMailBody = nullptr;
    ReplyTextEdit* Editor = nullptr;
    QToolBar* ToBSecond = nullptr;
    QAction* ACFontBold = nullptr;
    QAction* ACFontItalic = nullptr;
    QAction* ACFontUnderline = nullptr;
    QAction* ACFontStrikeout = nullptr;
    QAction* ACFontStyle = nullptr;

private:
    void FillResStrings();
    void ChangeActionState();
    void StyleActionExecuted(QAction* action);
    void FontStyleExecute();
    void TextStyleChanged(const QTextCharFormat& change);

    int FID_Game = -1;
    TMailLayout FMailLayout = mlConfirm;
    // Where the shown template belongs; -1: nothing loaded.
    int m_loadedGame = -1;
    TMailLayout m_loadedLayout = mlConfirm;
    bool FActionStateChanging = false;
    TextStyleDialog* FTextStyleForm = nullptr;
};
