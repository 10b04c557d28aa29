/*
 * Builds a warning card from fixed text and wires its two buttons. The only thing that flows back
 * out is the result of a fresh probe, which the recheck button writes into AppState. From there
 * WelcomeView::updateBanner(), connected to AppState::changed, compares the flag with what is on
 * screen and removes the banner.
 */
#include "ui/welcome/FullDiskAccessBanner.h"

#include "core/state/AppState.h"
#include "core/state/FullDiskAccess.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Card.h"
#include "ui/kit/Labels.h"
#include "ui/kit/Theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

FullDiskAccessBanner::FullDiskAccessBanner(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_openSettings(new QPushButton(QStringLiteral("Open Privacy Settings")))
    , m_recheck(new QPushButton(QStringLiteral("I've granted it — recheck"))) {
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The padding of 16 has to match cardPadding in WelcomeView.cpp, which places the banner at
    // 480 + 2 * 16 = 512 wide; otherwise its text would no longer line up with the promises card.
    auto *card = new Card(16, 18);
    card->setExtraOutline(Theme::withOpacity(Theme::systemOrange(), 0.35));
    outer->addWidget(card);

    QVBoxLayout *layout = card->contentLayout();
    layout->setSpacing(10);

    auto *title = new QHBoxLayout;
    title->setSpacing(8);
    title->addWidget(
        Labels::symbol(QStringLiteral("exclamationmark.triangle.fill"), Theme::systemOrange(), 14));
    title->addWidget(Labels::make(QStringLiteral("Full Disk Access isn't granted yet"),
                                  AppFont::appDisplay(TextStyle::Headline, QFont::DemiBold),
                                  Theme::label()));
    title->addStretch(1);
    layout->addLayout(title);

    layout->addWidget(Labels::wrapping(
        QStringLiteral("Without it, some folders (like Mail and Time Machine info) will be "
                       "under-counted or skipped. The app still works, but for the most complete "
                       "and accurate scan:"),
        AppFont::system(TextStyle::Subheadline), Theme::secondaryLabel(), Qt::AlignLeft,
        Labels::Width::Text));

    auto *steps = new QVBoxLayout;
    steps->setSpacing(4);
    // The step numbers are part of the strings, so reordering or inserting a step means
    // renumbering by hand.
    for (const QString &step :
         {QStringLiteral("1. Click “Open Privacy Settings” below"),
          QStringLiteral("2. Click the ➕ button and add this app (or turn its toggle on if it's "
                         "already listed)"),
          QStringLiteral("3. Come back here and click Scan My Mac again")}) {
        steps->addWidget(Labels::wrapping(step, AppFont::system(TextStyle::Subheadline),
                                          Theme::label(), Qt::AlignLeft, Labels::Width::Text));
    }
    layout->addLayout(steps);

    // The buttons have no parent until addLayout() below passes the row to the card's layout.
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_openSettings);
    buttons->addWidget(m_recheck);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(m_openSettings, &QPushButton::clicked, this, [] { FullDiskAccess::openSettings(); });
    // A probe that still fails stores false, and the banner stays up for another try.
    connect(m_recheck, &QPushButton::clicked, this,
            [this] { m_state.setFullDiskAccessGranted(FullDiskAccess::probe()); });
}
