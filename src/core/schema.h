#pragma once
// The eighteen tables of the database file, in the order they are created, and
// the rows a new file starts with.
#include <QStringList>

class Db;

namespace Schema {
// CREATE TABLE statements in creation order.
const QStringList& createStatements();
// Indexes the program's queries need; created when missing on every open.
const QStringList& indexStatements();
// Inserts the Settings row, the 13 sounds and the 27 preset blind levels.
void insertFirstRunContent(Db& db);
}
