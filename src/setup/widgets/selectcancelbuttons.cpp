/*
 * Builds the right-aligned button row: the stretch pushes both icon buttons to the right. The
 * buttons get no captions here and are handed back through the reference parameters, so the caller
 * captions and connects them.
 */
#include "setup/widgets/selectcancelbuttons.h"

#include "core/imagelist.h"

#include <QHBoxLayout>
#include <QPushButton>

QHBoxLayout* SelectCancelButtons(QWidget* owner, QPushButton*& select, QPushButton*& cancel)
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    select = new QPushButton(ImageList::icon(Icon::Ok), QString(), owner);
    cancel = new QPushButton(ImageList::icon(Icon::Cancel), QString(), owner);
    select->setDefault(true);
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    return buttons;
}
