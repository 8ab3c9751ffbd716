#pragma once
// What the chip and logo catalogue windows share: a two-column list (hidden id
// or the csNotSaved marker, and the value or name), the picture of the current
// row, and buttons to insert and delete rows and to load a picture.
//
// New rows live only in the list until they are saved: when the window closes,
// when a column header is clicked, or at once when a picture is loaded for
// them. A row left without value is dropped at that point. A value changed in a
// saved row is written when its editing ends. Closing the window (OK, Escape or
// the frame's close) saves; when that fails the window stays open with its rows.
#include "core/poform.h"
#include "setup/catalogues/cataloguestore.h"

#include <functional>

class PictureBox;
class QGroupBox;
class QPushButton;
class QTableWidget;

// The marker in the hidden id cell of a row that exists only in the list.
inline const QString csNotSaved = QStringLiteral("Data must be saved");

class CatalogueWindow : public TPoForm {
    Q_OBJECT
public:
    // Texts that differ between the catalogues.
    struct Texts {
        QString (*caption)();
        QString (*valueTitle)(); // column 1
        QString (*item)();       // "Chip"
        QString (*itemImage)();  // "Chip-Bild"
        QString (*fileFilter)(); // the file dialog's filter; empty for none
    };
    CatalogueWindow(const CatalogueKind& kind, const Texts& texts, QWidget* AOwner = nullptr);

    void LocalizeForm() override;

    QTableWidget* sgItems = nullptr;
    PictureBox* imgItem = nullptr;
    QGroupBox* grpImage = nullptr;
    QPushButton *bbnInsertRow = nullptr, *bbnDeleteRow = nullptr, *bbnLoadPicture = nullptr, *bbnOk = nullptr;

    // Asks for the picture file (tests answer it); by default the file dialog,
    // starting in the program folder. An empty name is a cancelled dialog.
    std::function<QString()> ChoosePictureFile;

    // Reloads the list from the table (unsaved rows are dropped).
    void LoadStrGrid();
    // Stores the unsaved rows that have a value and empties the list; false
    // (with a message, the list unchanged) when that failed.
    bool SaveItems();
    void bbnInsertRowClick();
    void bbnDeleteRowClick();
    void HeaderClick(int column);
    void ChangeImage();
    void ShowImage();
    bool Descending() const { return FDescending; }

    // The id of list row `row` (data rows from 0), -1 when unsaved or none.
    int RowId(int row) const;
    int CurrentRow() const;

    // Shows the picture of catalogue item `id` in `box`; cleared when the item
    // has none, cannot be read or id < 1.
    static void ShowPicture(PictureBox* box, const CatalogueKind& kind, int id);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    // A value typed into a row has been committed.
    void ValueEdited(int row);
    // Moves to the next row, or to the first after the last.
    void NextRow();

    CatalogueStore Store();
    const CatalogueKind& m_kind;
    Texts m_texts;

private:
    void FillResStrings();
    void ShowDbError(const QString& text);
    bool FDescending = false;
    bool m_loading = false;
};
