#pragma once
// The club's catalogues of chips (value and picture) and logos (name and
// picture): tables Chips and Logos, linked to games by ChipsGame and LogosGame.
// Every statement binds its values; an operation that writes more than one
// statement runs in one transaction. Database errors reach the caller as DbError.
#include "setup/catalogues/pictureimport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class Db;

// Which catalogue: its table and columns.
struct CatalogueKind {
    QString table;       // "Chips"
    QString idColumn;    // "ID_Chip"
    QString valueColumn; // "ChipValue" (an integer) or "LogoName" (a text)
    QString imageColumn; // "ChipImage"
    QString linkTable;   // "ChipsGame": the games using an item
    bool numericValue = false;
    PictureImport::Storage storage = PictureImport::Storage::FileBytes;

    static const CatalogueKind& Chips();
    static const CatalogueKind& Logos();
};

struct CatalogueItem {
    int id = -1;
    QVariant value; // NULL when the item has none
};

class CatalogueStore {
public:
    CatalogueStore(Db& db, const CatalogueKind& kind) : m_db(db), m_kind(kind) {}

    // All items by value (then id), except those in `excluded`.
    QList<CatalogueItem> List(bool descending, const QList<int>& excluded = {});
    // The item's value, or nothing when there is no such item (or id < 0).
    std::optional<QVariant> Find(int id);
    // A value as typed in the list: empty gives NULL, a chip value an integer.
    QVariant ValueOf(const QString& text) const;
    // A new item with `value`; returns its id.
    int Insert(const QVariant& value);
    void SetValue(int id, const QVariant& value);
    // Deletes the item and every link of a game to it.
    void Delete(int id);
    QByteArray Picture(int id);
    // Stores `picture` for item `id`; with id < 1 a new item with `value` is
    // inserted first, in the same transaction. Returns the item's id.
    int StorePicture(int id, const QVariant& value, const QByteArray& picture);

private:
    Db& m_db;
    const CatalogueKind& m_kind;
};
