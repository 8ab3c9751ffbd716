/*
 * Builds the captions page from two parts: a 2 by 4 grid and a number field for the name length.
 * The grid's top row and left cell are grey read-only headings, and its three remaining cells hold
 * the coin-caption edits. Load and Save copy both between these widgets and a TIniForm. The coins
 * go through the member pointer table, so index i always pairs edit i with the i-th coin field.
 */
#include "setup/options/captionspage.h"

#include "setup/options/coinvalidator.h"
#include "setup/options/optionsfields.h"
#include "setup/options/rsprogramoptions.h"

#include "core/iniform.h"
#include "core/rscaptions.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QString TIniForm::*const kCoinFields[] = {&TIniForm::sCoin1, &TIniForm::sCoin2, &TIniForm::sCoin3};
}

CaptionsPage::CaptionsPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tsCaptions"));
    auto* outer = new QVBoxLayout(this);
    grpCoins = new QGroupBox(this);
    auto* coins = new QVBoxLayout(grpCoins);
    lblCoins = new QLabel(grpCoins);
    sgCoins = new QTableWidget(2, 4, grpCoins);
    sgCoins->horizontalHeader()->hide();
    sgCoins->verticalHeader()->hide();
    // The sizes are fixed: two rows of 30 plus 4 in height, four columns of 100 plus 4 in width,
    // matching the row heights and column widths set below.
    sgCoins->setFixedHeight(2 * 30 + 4);
    sgCoins->setMaximumWidth(4 * 100 + 4);
    for (int c = 0; c < 4; ++c)
        sgCoins->setColumnWidth(c, 100);
    for (int r = 0; r < 2; ++r)
        sgCoins->setRowHeight(r, 30);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Row 1, columns 1 to 3 get no item because those cells hold the line edits added
            // below as cell widgets. Cell (0,0) gets an item that stays without text.
            if (r == 1 && c > 0)
                continue;
            auto* item = new QTableWidgetItem;
            // With only ItemIsEnabled, the heading cells can be neither selected nor edited.
            item->setFlags(Qt::ItemIsEnabled);
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(QColor(0xC0, 0xC0, 0xC0));
            sgCoins->setItem(r, c, item);
        }
    }
    for (int i = 0; i < 3; ++i) {
        auto* e = new QLineEdit(sgCoins);
        e->setObjectName(QStringLiteral("edtCoin%1").arg(i + 1));
        e->setAlignment(Qt::AlignCenter);
        e->setValidator(new CoinValidator(e));
        e->setFrame(false);
        coinEdits[i] = e;
        // Edit i sits in row 1, column i+1, under the heading Localize numbers i+1. For example,
        // edit 0 goes under "... 1".
        sgCoins->setCellWidget(1, i + 1, e);
        // Enter moves on to the next coin.
        connect(e, &QLineEdit::returnPressed, this, [this, i] {
            // On the last coin (i == 2), Enter leaves the focus where it is.
            if (i < 2)
                coinEdits[i + 1]->setFocus();
        });
    }
    lblHint = new QLabel(grpCoins);
    lblHint->setWordWrap(true);
    coins->addWidget(lblCoins);
    coins->addWidget(sgCoins);
    coins->addWidget(lblHint);
    outer->addWidget(grpCoins);

    grpNameLength = new QGroupBox(this);
    auto* name = new QHBoxLayout(grpNameLength);
    lblNameLength = new QLabel(grpNameLength);
    dneNameLength = OptionsFields::NumberEdit(grpNameLength, 3, 999);
    dneNameLength->setObjectName(QStringLiteral("dneNameLength"));
    connect(dneNameLength, &QLineEdit::editingFinished, this, &CaptionsPage::CorrectNameLength);
    name->addWidget(lblNameLength);
    name->addWidget(dneNameLength);
    name->addStretch(1);
    outer->addWidget(grpNameLength);
    outer->addStretch(1);
}

void CaptionsPage::Localize()
{
    grpCoins->setTitle(rsGrpCoins);
    lblCoins->setText(rsLblCoins);
    lblHint->setText(rsCoinHint);
    // Localize depends on the items that the constructor created at (1,0) and (0,1..3).
    sgCoins->item(1, 0)->setText(rsCoinValue);
    for (int c = 1; c <= 3; ++c)
        sgCoins->item(0, c)->setText(QString(rsCoinValue) + QLatin1Char(' ') + QString::number(c));
    grpNameLength->setTitle(rsName);
    lblNameLength->setText(rsLblNameLength);
    lblNameLength->setToolTip(rsHintNameLength);
    dneNameLength->setToolTip(rsHintNameLength);
    lblNameLength->setBuddy(dneNameLength);
    lblCoins->setBuddy(sgCoins);
}

void CaptionsPage::CorrectNameLength()
{
    // toInt gives 0 for empty or non-numeric text as well, so "", " " and "0" all become "1".
    if (dneNameLength->text().trimmed().toInt() == 0)
        dneNameLength->setText(QStringLiteral("1"));
}

void CaptionsPage::Load(const TIniForm& settings)
{
    for (int i = 0; i < 3; ++i)
        coinEdits[i]->setText(settings.*kCoinFields[i]);
    dneNameLength->setText(QString::number(settings.iNameLength));
}

void CaptionsPage::Save(TIniForm& settings) const
{
    for (int i = 0; i < 3; ++i)
        settings.*kCoinFields[i] = coinEdits[i]->text();
    bool ok = false;
    const int length = dneNameLength->text().trimmed().toInt(&ok);
    // Text that is not a number, or lies outside 0 to 999, leaves iNameLength as it was. A 0 still
    // passes when CorrectNameLength has not run on it.
    if (ok && length >= 0 && length <= 999)
        settings.iNameLength = length;
}
