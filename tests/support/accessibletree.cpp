/*
 * Walks a window's accessibility tree depth first and collects one line per problem, each starting
 * with the path of described nodes from the root. walk skips invalid, invisible and offscreen
 * children together with everything under them. For each node it has checkColumns compare the
 * columns a table or tree exposes with those its header shows. For each reachable control or
 * painting leaf it reports a missing name or a name repeated among siblings of the same role,
 * using the name nameOf picks as a screen reader would.
 */
#include "accessibletree.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QHash>
#include <QHeaderView>
#include <QMetaEnum>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

namespace {

// These are the roles a user operates or reads as a whole. A Client widget counts only through the
// painting-leaf test in walk.
bool isControl(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Slider:
    case QAccessible::Dial:
    case QAccessible::ScrollBar:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::ButtonDropGrid:
    case QAccessible::HotkeyField:
    case QAccessible::Link:
    case QAccessible::MenuItem:
    case QAccessible::PageTab:
    case QAccessible::Table:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Graphic:
    case QAccessible::Chart:
    case QAccessible::ProgressBar:
    case QAccessible::Canvas:
        return true;
    default:
        return false;
    }
}

QString roleName(QAccessible::Role role)
{
    const char* key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    // valueToKey gives null for a role the enum does not list, so the number is printed instead.
    return key ? QString::fromLatin1(key) : QString::number(role);
}

QString describe(QAccessibleInterface* node)
{
    // Gives, for example, PushButton "OK" (okButton), with the class name in the brackets when the
    // object has no objectName.
    QString out = roleName(node->role()) + QStringLiteral(" \"") + node->text(QAccessible::Name) + QLatin1Char('"');
    if (QObject* o = node->object())
        out += QStringLiteral(" (") + (o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                                   : o->objectName()) +
               QLatin1Char(')');
    return out;
}

bool hidden(QAccessibleInterface* node)
{
    const QAccessible::State st = node->state();
    return st.invisible || st.offscreen;
}

// The header texts of the columns a view shows, in logical order (the text
// for assistive technology where the model gives one).
QStringList shownHeaders(const QAbstractItemView* view, const QHeaderView* header)
{
    QStringList out;
    const QAbstractItemModel* model = view->model();
    if (!model || !header)
        return out;
    // Columns under the view's root index are taken in logical order, and those the header hides
    // drop out, so the list is what the tree ought to expose.
    for (int c = 0; c < model->columnCount(view->rootIndex()); ++c)
        if (!header->isSectionHidden(c))
            out << (model->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString().isEmpty()
                        ? model->headerData(c, Qt::Horizontal).toString()
                        : model->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString());
    return out;
}

void checkColumns(QAccessibleInterface* node, const QString& path, QStringList& out)
{
    QAccessibleTableInterface* table = node->tableInterface();
    auto* view = qobject_cast<QAbstractItemView*>(node->object());
    if (!table || !view || !view->model())
        return;
    const QHeaderView* header = nullptr;
    if (auto* t = qobject_cast<QTableView*>(view))
        header = t->horizontalHeader();
    else if (auto* t = qobject_cast<QTreeView*>(view))
        header = t->header();
    if (!header)
        return;
    const QStringList shown = shownHeaders(view, header);
    // There are two separate checks: first the table interface's column count, then the names of
    // the ColumnHeader children in order. Views that expose no header children get only the count
    // check.
    if (table->columnCount() != shown.size())
        out << path + QStringLiteral(": %1 columns in the tree, %2 shown").arg(table->columnCount()).arg(shown.size());
    QStringList listed;
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* c = node->child(i); c && c->role() == QAccessible::ColumnHeader)
            listed << c->text(QAccessible::Name);
    if (!listed.isEmpty() && listed != shown)
        out << path + QStringLiteral(": column headers in the tree [%1], shown [%2]")
                          .arg(listed.join(QStringLiteral(", ")), shown.join(QStringLiteral(", ")));
}

// The name a screen reader announces. Qt on Linux gives a combo box its current
// text as name and names it through its label relation instead.
QString nameOf(QAccessibleInterface* node)
{
    if (node->role() != QAccessible::ComboBox)
        return node->text(QAccessible::Name).trimmed();
    if (auto* w = qobject_cast<QWidget*>(node->object()); w && !w->accessibleName().isEmpty())
        return w->accessibleName().trimmed();
    // The first label with non-empty text gives the name. With none, the combo box counts as
    // unnamed.
    for (const auto& [label, relation] : node->relations(QAccessible::Label)) {
        Q_UNUSED(relation);
        if (label && !label->text(QAccessible::Name).trimmed().isEmpty())
            return label->text(QAccessible::Name).trimmed();
    }
    return QString();
}

void walk(QAccessibleInterface* node, const QString& path, QStringList& out, int depth)
{
    // Recursion stops below depth 40, so a tree that leads back into itself cannot recurse without
    // end.
    if (depth > 40)
        return;
    checkColumns(node, path, out);
    // Counts are kept per (role, name) among this node's children only, so equal names under
    // different parents are not reported.
    QHash<QPair<int, QString>, int> seen;
    const int n = node->childCount();
    for (int i = 0; i < n; ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || !child->isValid() || hidden(child))
            continue;
        const QAccessible::State st = child->state();
        const QAccessible::Role role = child->role();
        const QString name = nameOf(child);
        const QString here = path + QStringLiteral(" / ") + describe(child);
        // A disabled node still counts when it can take focus.
        const bool reachable = !st.disabled || st.focusable;
        // A viewport is the drawing surface of the scroll area around it, which carries the name.
        const bool paints = role == QAccessible::Client && child->childCount() == 0 && child->object() &&
                            child->object()->isWidgetType() &&
                            child->object()->objectName() != QLatin1String("qt_scrollarea_viewport");
        // A column header is named by what it shows; two of one table must differ.
        if (reachable && role == QAccessible::ColumnHeader && !name.isEmpty() && ++seen[{int(role), name}] == 2)
            out << here + QStringLiteral(": the same name as a sibling");
        if (reachable && (isControl(role) || paints)) {
            if (name.isEmpty())
                out << here + QStringLiteral(": no name");
            else if (++seen[{int(role), name}] == 2)
                out << here + QStringLiteral(": the same name as a sibling");
        }
        // Every shown child is descended into, control or not, so controls inside plain containers
        // are checked too.
        walk(child, here, out, depth + 1);
    }
}

}

QStringList AccessibleTree::Problems(QWidget* window)
{
    QStringList out;
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
    if (!root) {
        out << QStringLiteral("no accessible interface for ") + window->metaObject()->className();
        return out;
    }
    walk(root, describe(root), out, 0);
    return out;
}

bool AccessibleTree::Shown(QWidget* widget)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
    // A widget with no accessible interface counts as not shown.
    return node && !hidden(node);
}
