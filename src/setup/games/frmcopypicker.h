#pragma once
// Base of the copy pickers of the settings pages (blind structure, points):
// the tournament list on the left, the focused game's structure on the right,
// "Auswahl" and "Abbruch". The page's own game is left out of the list; the
// choice starts empty on every opening, and "Auswahl" (the default button, so
// also Enter) is disabled until a game is focused. A derived picker says what
// its structure is: the window title, the preview's column titles and the rows.
#include "core/poform.h"

#include <QList>
#include <QStringList>

class QPushButton;
class QStandardItemModel;
class QTableView;
class TfreGames;

class TfrmCopyPicker : public TPoForm {
    Q_OBJECT
public:
    void LocalizeForm() override;

    // The game whose structure is edited (ID > 0): left out of the list.
    void SetID(int ID);
    // The chosen game when it has a structure, else -1.
    int GetID() const;

    TfreGames* freGamesSelect = nullptr;
    QPushButton* bbnSelect = nullptr;
    QPushButton* bbnCancel = nullptr;

    // A game focused in the list: remembered and previewed.
    void OnChangeID(int id);
    // A game double-clicked in the list: chosen, the window closes with OK.
    void OnSelectID(int id);

protected:
    TfrmCopyPicker(QWidget* AOwner, int columns, const QSize& minimumSize);
    void showEvent(QShowEvent* event) override;
    void reject() override;

    virtual QString Title() const = 0;
    virtual QStringList Columns() const = 0;
    // The preview rows of a game's structure (throws DbError).
    virtual QList<QStringList> ReadStructure(int id) const = 0;

    QTableView* m_view = nullptr;

private:
    int FSelectedID_Game = -1;
    int m_editedGame = -1;
    QStandardItemModel* m_preview = nullptr;
};
