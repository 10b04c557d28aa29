/*
 * Shows the given title centred in bold over the whole view, in the secondary label colour, and
 * keeps the text so that title() can return it.
 */
#include "ui/PlaceholderView.h"

#include "ui/AppFont.h"
#include "ui/Labels.h"
#include "ui/Theme.h"

#include <QLabel>
#include <QVBoxLayout>

PlaceholderView::PlaceholderView(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_title(title) {
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Labels::make(title, AppFont::appDisplay(TextStyle::Title2, QFont::Bold),
                                   Theme::secondaryLabel(), Qt::AlignCenter),
                      1);
}
