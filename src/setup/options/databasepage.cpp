/*
 * Puts a red delete button beside a warning label and drives it through a QAction. The button
 * triggers the action and copies its enabled state, and the action's trigger is passed on as
 * resetRequested. SetResetAllowed and ResetAllowed touch only the action, so the button keeps in
 * step through the action's changed signal.
 */
#include "setup/options/databasepage.h"

#include "setup/options/optionsfields.h"
#include "setup/options/rsprogramoptions.h"

#include "core/pasformat.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DatabasePage::DatabasePage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsDatabase"));
    auto* outer = new QVBoxLayout(this);
    grpDatabase = new QGroupBox(this);
    auto* box = new QVBoxLayout(grpDatabase);
    actDeleteDB = new QAction(this);
    actDeleteDB->setObjectName(QStringLiteral("actDeleteDB"));
    bbnDeleteDB = new QPushButton(grpDatabase);
    bbnDeleteDB->setObjectName(QStringLiteral("bbnDeleteDB"));
    // The red style applies only while the button is enabled, so a disabled button shows the plain
    // look.
    bbnDeleteDB->setStyleSheet(QStringLiteral("QPushButton:enabled { background-color: #d00000; color: white; "
                                              "font-weight: bold; padding: 6px 18px; }"));
    connect(bbnDeleteDB, &QPushButton::clicked, actDeleteDB, &QAction::trigger);
    // changed also fires for text changes; the button only copies the enabled state.
    connect(actDeleteDB, &QAction::changed, bbnDeleteDB, [this] { bbnDeleteDB->setEnabled(actDeleteDB->isEnabled()); });
    connect(actDeleteDB, &QAction::triggered, this, &DatabasePage::resetRequested);
    lblDeleteDB = OptionsFields::WarningLabel(grpDatabase);
    auto* row = new QHBoxLayout;
    row->addWidget(bbnDeleteDB);
    row->addWidget(lblDeleteDB, 1);
    box->addLayout(row);
    outer->addWidget(grpDatabase);
    outer->addStretch(1);
}

void DatabasePage::Localize()
{
    using OptionsFields::kBr;
    grpDatabase->setTitle(rsGrpDatabase);
    // The tooltips are formatted with kBr as their argument.
    grpDatabase->setToolTip(pasFormat(rsHintDatabase, {kBr}));
    actDeleteDB->setText(rsBtnDelete);
    bbnDeleteDB->setText(rsBtnDelete);
    bbnDeleteDB->setToolTip(pasFormat(rsHintDeleteDB, {kBr}));
    lblDeleteDB->setText(rsLblDeleteDB);
}

void DatabasePage::SetResetAllowed(bool allowed)
{
    actDeleteDB->setEnabled(allowed);
}

bool DatabasePage::ResetAllowed() const
{
    return actDeleteDB->isEnabled();
}
