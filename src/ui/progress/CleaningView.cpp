/*
 * Stacks a busy indicator, a title and a progress label in the middle of the view. Only the
 * progress label changes later, and both the constructor and setProgressText pass its text through
 * VisibleText::of first, so a line break in an item's name can't split the line.
 */
#include "ui/progress/CleaningView.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/ElidedLabel.h"
#include "ui/kit/Labels.h"
#include "ui/kit/Theme.h"
#include "ui/kit/VisibleText.h"

#include <QLabel>
#include <QVBoxLayout>

CleaningView::CleaningView(const QString &progressText, QWidget *parent)
    : QWidget(parent)
    , m_progress(new ElidedLabel(VisibleText::of(progressText), 2)) {
    m_progress->setFont(AppFont::system(TextStyle::Body));
    // palette() gives a copy to change, which takes effect only once it is set back.
    QPalette palette = m_progress->palette();
    palette.setColor(QPalette::WindowText, Theme::secondaryLabel());
    m_progress->setPalette(palette);

    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    layout->setContentsMargins(32, 32, 32, 32);
    // This stretch and the equal one at the end share the spare height and keep the content
    // centred vertically.
    layout->addStretch(1);
    // Created without a parent; the layout hands it to this view, which then deletes it.
    layout->addWidget(new BusyIndicator(Theme::accent()), 0, Qt::AlignHCenter);
    layout->addWidget(Labels::make(QStringLiteral("Cleaning up…"),
                                   AppFont::appDisplay(TextStyle::Title2, QFont::Bold),
                                   Theme::label(), Qt::AlignCenter),
                      0, Qt::AlignHCenter);
    layout->addWidget(Labels::centred(m_progress, 480));
    layout->addStretch(1);
}

QString CleaningView::progressText() const {
    return m_progress->text();
}

void CleaningView::setProgressText(const QString &text) {
    // The text names the item being removed.
    m_progress->setText(VisibleText::of(text));
}
