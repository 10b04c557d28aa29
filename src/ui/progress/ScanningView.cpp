/*
 * Builds a centred column of logo, busy indicator, title, progress text and note once, in the
 * constructor. After that only the progress label changes: setProgressText writes to it and
 * progressText reads it back, with no second copy kept.
 */
#include "ui/progress/ScanningView.h"

#include "ui/kit/AppFont.h"
#include "ui/kit/AppLogoImage.h"
#include "ui/kit/BusyIndicator.h"
#include "ui/kit/Labels.h"
#include "ui/kit/Theme.h"

#include "platform/PlatformWording.h"

#include <QLabel>
#include <QVBoxLayout>

ScanningView::ScanningView(const QString &progressText, QWidget *parent)
    : QWidget(parent)
    , m_progress(Labels::wrapping(progressText, AppFont::system(TextStyle::Body),
                                  Theme::secondaryLabel(), Qt::AlignCenter, Labels::Width::Text)) {
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(20);
    layout->setContentsMargins(32, 32, 32, 32);
    // Pairs with the stretch at the end; both have weight 1, so spare height is split evenly above
    // and below.
    layout->addStretch(1);
    auto *logo = new AppLogoImage(64);
    logo->setOpacity(0.9);
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addWidget(new BusyIndicator(Theme::accent()), 0, Qt::AlignHCenter);
    // The title is read once, while the view is built.
    layout->addWidget(Labels::make(PlatformWording::current().scanningTitle,
                                   AppFont::appDisplay(TextStyle::Title2, QFont::Bold),
                                   Theme::label(), Qt::AlignCenter),
                      0, Qt::AlignHCenter);
    // Added without an alignment, unlike the other widgets, so it gets the column's full width to
    // wrap in instead of being held to its size hint.
    layout->addWidget(m_progress);
    layout->addWidget(
        Labels::make(QStringLiteral("This is read-only — nothing is being changed or deleted."),
                     AppFont::system(TextStyle::Caption), Theme::secondaryLabel(), Qt::AlignCenter),
        0, Qt::AlignHCenter);
    layout->addStretch(1);
}

QString ScanningView::progressText() const {
    return m_progress->text();
}

void ScanningView::setProgressText(const QString &text) {
    m_progress->setText(text);
}
