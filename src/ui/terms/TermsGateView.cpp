/*
 * Puts the terms of use in front of the user and lets them go on only after ticking the agreement
 * box. The box drives setAgreed, which enables the accept button; accept then records the
 * acceptance and moves AppState to the welcome phase. Quitting runs an action handed to the
 * constructor. The layout stacks a header, the scrolling terms and a footer with the box and
 * buttons.
 */
#include "ui/terms/TermsGateView.h"

#include "core/state/AppState.h"
#include "core/state/Legal.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/AppLogoImage.h"
#include "ui/kit/Divider.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/Labels.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappingCheckBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Returned without a parent; the caller's layout takes it over when it is added.
QWidget *header() {
    auto *header = new QWidget;
    auto *layout = new QVBoxLayout(header);
    layout->setSpacing(10);
    layout->setContentsMargins(32, 28, 32, 18);
    layout->addWidget(new AppLogoImage(56), 0, Qt::AlignHCenter);
    layout->addWidget(Labels::make(QStringLiteral("Before you use Sweepwell"),
                                   AppFont::appDisplay(TextStyle::Title2, QFont::Bold),
                                   Theme::label(), Qt::AlignCenter),
                      0, Qt::AlignHCenter);
    auto *summary = Labels::wrapping(
        QStringLiteral("You are solely responsible for reviewing everything it finds and "
                       "everything you select before anything runs. Back up anything important "
                       "first. Sweepwell is provided “as is,” with no warranty, and its developer "
                       "is not liable for any data loss or damage arising from your use of it."),
        AppFont::appBody(TextStyle::Subheadline), Theme::secondaryLabel(), Qt::AlignHCenter,
        Labels::Width::Text);
    layout->addWidget(Labels::centred(summary, 520));
    return header;
}

QTextEdit *makeTermsText() {
    auto *terms = new QTextEdit;
    terms->setReadOnly(true);
    // Must follow setReadOnly, which resets the interaction flags itself; in the other order
    // selecting text by keyboard would be lost.
    terms->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    terms->setAcceptRichText(false);
    terms->setFrameShape(QFrame::NoFrame);
    terms->setLineWrapMode(QTextEdit::WidgetWidth);
    terms->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    terms->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    terms->document()->setDocumentMargin(20);
    terms->setFont(AppFont::systemMonospaced(TextStyle::Caption));
    terms->setPlainText(Legal::fullTermsText());
    QPalette palette = terms->palette();
    // A faint wash of the label colour over the window's background.
    palette.setColor(QPalette::Base, Theme::labelAt(0.03));
    palette.setColor(QPalette::Text, Theme::label());
    terms->setPalette(palette);
    terms->viewport()->setAutoFillBackground(true);
    terms->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return terms;
}

} // namespace

// The ordinary way in: delegates with an action that quits the application, while the other
// constructor lets a caller supply its own.
TermsGateView::TermsGateView(AppState &state, QWidget *parent)
    : TermsGateView(
          state, [] { QApplication::quit(); }, parent) {}

// The widgets are created without parents and get them as the layouts below are attached. The quit
// action is called as it is on a click, so it must be callable.
TermsGateView::TermsGateView(AppState &state, QuitAction quit, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_quitAction(std::move(quit))
    , m_agreement(new WrappingCheckBox(
          QStringLiteral("I have read and agree to the Terms of Use above, including that I am "
                         "solely responsible for reviewing and selecting what Sweepwell scans and "
                         "deletes, and that Sweepwell is provided with no warranty."),
          AppFont::system(TextStyle::Caption)))
    , m_quit(new QPushButton(QStringLiteral("Quit")))
    , m_accept(new GradientProminentButton(QStringLiteral("I Agree & Continue"),
                                           AppFont::appDisplay(TextStyle::Headline, QFont::Bold),
                                           QMargins(18, 9, 18, 9)))
    , m_terms(makeTermsText()) {
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(header());
    layout->addWidget(new Divider);
    // Only the terms have a stretch, so they take the spare height and the header and footer keep
    // theirs.
    layout->addWidget(m_terms, 1);
    layout->addWidget(new Divider);

    auto *footer = new QWidget;
    auto *footerLayout = new QVBoxLayout(footer);
    footerLayout->setSpacing(14);
    footerLayout->setContentsMargins(20, 20, 20, 20);
    footerLayout->addWidget(m_agreement);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_quit);
    buttons->addStretch(1);
    buttons->addWidget(m_accept);
    // The button row has no parent widget until this call, which also gives both buttons theirs.
    footerLayout->addLayout(buttons);
    layout->addWidget(footer);

    // toggled fires only on a change, so the starting state has to be set by hand.
    m_accept->setEnabled(false);
    connect(m_agreement, &WrappingCheckBox::toggled, this, &TermsGateView::setAgreed);
    connect(m_quit, &QPushButton::clicked, this, [this] { m_quitAction(); });
    connect(m_accept, &QPushButton::clicked, this, &TermsGateView::accept);
}

// Keeps the flag that accept checks and the button's state in step; clearing the tick disables the
// button again.
void TermsGateView::setAgreed(bool agreed) {
    m_agreed = agreed;
    m_accept->setEnabled(agreed);
}

void TermsGateView::accept() {
    // The button is disabled without the tick; this guards a click that
    // arrives by other means all the same.
    if (!m_agreed)
        return;
    // Recorded before the phase changes, so whatever reacts to the new phase runs with the
    // acceptance already recorded.
    Legal::recordAcceptance();
    m_state.setPhase(Phases::Welcome{});
}

// Spontaneous show events come from the window system, for example when a minimised window is
// restored, and leave the focus alone. For the others, focus already on a widget inside this view
// is kept as well.
void TermsGateView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Start the keyboard at the agreement box rather than with a caret in
    // the read-only terms.
    if (!event->spontaneous() && !isAncestorOf(focusWidget()))
        m_agreement->checkBox()->setFocus(Qt::OtherFocusReason);
}
