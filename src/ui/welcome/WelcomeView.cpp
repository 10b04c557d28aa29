/*
 * Stacks the heading, promises, banner slot and scan button in one scrolling column over a painted
 * glow. Access state travels one way: showEvent() writes the probe result to AppState, and
 * updateBanner(), connected to its changed signal, adds or removes the banner to match. The glow
 * is computed pixel by pixel in backdrop() and cached, so an ordinary repaint only draws an image.
 */
#include "ui/welcome/WelcomeView.h"

#include "core/state/AppState.h"
#include "core/state/FullDiskAccess.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/AppLogoImage.h"
#include "ui/kit/Card.h"
#include "ui/kit/FontRegistration.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/GradientTextLabel.h"
#include "ui/kit/Labels.h"
#include "ui/kit/ScrollRegion.h"
#include "ui/kit/Theme.h"
#include "ui/welcome/FullDiskAccessBanner.h"
#include "ui/welcome/LastCleanupLink.h"

#include "platform/PlatformWording.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Cards on this screen hold content at most 480 wide inside their padding.
constexpr int contentWidth = 480;
// Added on both sides to get a card's outer width: 480 + 2 * 16 = 512.
constexpr int cardPadding = 16;

// Returned without a parent; the column layout it is added to takes it over. The same goes for
// promises().
QWidget *hero() {
    auto *hero = new QWidget;
    auto *layout = new QVBoxLayout(hero);
    layout->setSpacing(14);
    layout->setContentsMargins(0, 12, 0, 0);

    auto *logo = new AppLogoImage(96);
    auto *glow = new QGraphicsDropShadowEffect(logo);
    glow->setColor(Theme::withOpacity(Theme::accent(), 0.35));
    glow->setBlurRadius(20);
    glow->setOffset(0, 10);
    logo->setGraphicsEffect(glow);
    layout->addWidget(logo, 0, Qt::AlignHCenter);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(6);
    titles->addWidget(new GradientTextLabel(
                          QStringLiteral("Sweepwell"),
                          AppFont::displayAtSize(36, QFont::Bold, FontRegistration::isRegistered()),
                          Theme::accent(), Theme::accentDeep()),
                      0, Qt::AlignHCenter);
    titles->addWidget(Labels::make(PlatformWording::current().subtitle,
                                   AppFont::appDisplay(TextStyle::Headline, QFont::DemiBold),
                                   Theme::secondaryLabel(), Qt::AlignCenter),
                      0, Qt::AlignHCenter);
    layout->addLayout(titles);

    auto *intro =
        Labels::wrapping(PlatformWording::current().introduction, AppFont::appBody(TextStyle::Body),
                         Theme::secondaryLabel(), Qt::AlignHCenter, Labels::Width::Text);
    // Uses the bare content width, as there is no card padding here, so the introduction wraps at
    // the same width as the text inside the cards.
    layout->addWidget(Labels::centred(intro, contentWidth));
    return hero;
}

QWidget *promises() {
    auto *card = new Card(cardPadding, 18);
    QVBoxLayout *layout = card->contentLayout();
    layout->setSpacing(10);
    for (const QString &promise :
         {QStringLiteral("Nothing is ever deleted without you personally selecting it and "
                         "confirming."),
          QStringLiteral("Everything defaults to moving to the Trash first, so it's recoverable."),
          QStringLiteral("Every category is explained: what it is, why it's safe (or not), and "
                         "what happens if you clear it.")}) {
        auto *line = new QHBoxLayout;
        line->setSpacing(10);
        line->addWidget(
            Labels::symbol(QStringLiteral("checkmark.circle.fill"), Theme::accent(), 14), 0,
            Qt::AlignTop);
        // The stretch of 1 gives the text all the remaining width, while top alignment keeps the
        // tick beside the first line when a promise wraps.
        line->addWidget(Labels::wrapping(promise, AppFont::system(TextStyle::Subheadline),
                                         Theme::label(), Qt::AlignLeft | Qt::AlignTop,
                                         Labels::Width::Text),
                        1);
        layout->addLayout(line);
    }
    return Labels::centred(card, contentWidth + 2 * cardPadding);
}

} // namespace

WelcomeView::WelcomeView(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_bannerSlot(new QWidget)
    , m_scan(new GradientProminentButton(PlatformWording::current().scanButton,
                                         AppFont::appDisplay(TextStyle::Headline, QFont::Bold),
                                         QMargins(0, 10, 0, 10)))
    , m_lastCleanup(new LastCleanupLink) {
    auto *content = new QWidget;
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(28);
    column->setContentsMargins(32, 32, 32, 32);
    column->addWidget(hero());
    column->addWidget(promises());

    // The slot holds the banner's place between the promises and the scan button, so
    // updateBanner() needs no column index. Its layout must exist before the first updateBanner()
    // call, which uses it unchecked.
    auto *slotLayout = new QVBoxLayout(m_bannerSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    // Hidden while empty, so it adds no spacing.
    m_bannerSlot->setVisible(false);
    column->addWidget(m_bannerSlot);

    auto *action = new QWidget;
    auto *actionLayout = new QVBoxLayout(action);
    actionLayout->setSpacing(10);
    actionLayout->setContentsMargins(0, 4, 0, 24);
    m_scan->setPreferredWidth(260);
    m_scan->setMaximumWidth(260);
    actionLayout->addWidget(m_scan, 0, Qt::AlignHCenter);
    actionLayout->addWidget(Labels::make(PlatformWording::current().readOnlyNote,
                                         AppFont::system(TextStyle::Caption),
                                         Theme::secondaryLabel(), Qt::AlignCenter),
                            0, Qt::AlignHCenter);
    actionLayout->addWidget(m_lastCleanup, 0, Qt::AlignHCenter);
    column->addWidget(action);
    column->addStretch(1);

    auto *scroll = new ScrollRegion;
    scroll->setWidget(content);
    // The gradient behind the screen shows through the scrolling region.
    scroll->setAttribute(Qt::WA_TranslucentBackground);
    content->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);

    connect(m_scan, &QPushButton::clicked, this, [this] { m_state.startScan(); });
    connect(&m_state, &AppState::changed, this, &WelcomeView::updateBanner);
    // The signal reports only later changes, so the state as it stands now is applied by hand.
    updateBanner();
}

void WelcomeView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Only when the screen appears, not when the window comes back from
    // being minimised.
    if (!event->spontaneous()) {
        m_state.setFullDiskAccessGranted(FullDiskAccess::probe());
        m_lastCleanup->refresh();
    }
}

// Keeps m_banner non-null exactly while a banner sits in the slot. AppState::changed can arrive
// for unrelated reasons, so a call that finds the right situation already in place returns without
// rebuilding anything.
void WelcomeView::updateBanner() {
    const bool wanted = FullDiskAccess::isApplicable() && !m_state.fullDiskAccessGranted();
    if (wanted == (m_banner != nullptr))
        return;
    if (wanted) {
        m_banner = new FullDiskAccessBanner(m_state);
        m_bannerSlot->layout()->addWidget(
            Labels::centred(m_banner, contentWidth + 2 * cardPadding));
    } else {
        // takeAt() hands over the item but does not delete its widget, so both are deleted here,
        // the widget first because it is reached through the item. That widget is what
        // Labels::centred() returned, and m_banner must be cleared with it.
        QLayoutItem *item = m_bannerSlot->layout()->takeAt(0);
        delete item->widget();
        delete item;
        m_banner = nullptr;
    }
    m_bannerSlot->setVisible(wanted);
}

void WelcomeView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // The cache is sized in device pixels: 800 x 600 at a ratio of 1.5 needs an image of 1200 x
    // 900.
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (m_backdrop.size() != pixels)
        m_backdrop = backdrop(pixels, ratio);
    painter.drawImage(QPointF(0, 0), m_backdrop);
}

// Works in device pixels throughout, so the glow's radius is scaled by `ratio`: 840 pixels at a
// ratio of 2.
QImage WelcomeView::backdrop(QSize pixels, qreal ratio) {
    // The window's background under a radial glow of the accent, 12 % at the
    // middle of the top edge fading out at a radius of 420. Such a faint,
    // wide gradient spans only a few dozen colour steps; ordered dithering
    // keeps those steps from showing as rings.
    static constexpr int bayer[4][4] = {
        {0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const QColor base = Theme::windowBackground();
    const QColor glow = Theme::accent();
    const qreal radius = 420 * ratio;
    const qreal centreX = pixels.width() / 2.0;
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(base);
    // Rows below the radius keep the plain fill, so they are not visited.
    const int rows = qMin(pixels.height(), qCeil(radius));
    for (int y = 0; y < rows; ++y) {
        // Format_RGB32 stores each pixel as one 32-bit QRgb, which makes this cast valid; another
        // format would need different access.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            // Distances are measured to pixel centres, hence the halves.
            const qreal distance = std::hypot(x + 0.5 - centreX, y + 0.5);
            if (distance >= radius)
                continue;
            const qreal amount = 0.12 * (1.0 - distance / radius);
            // Runs from 0.5 / 16 to 15.5 / 16, always above 0 and below 1, so a channel that is
            // already a whole number stays unchanged.
            const qreal threshold = (bayer[y % 4][x % 4] + 0.5) / 16.0;
            auto channel = [&](int from, int to) {
                // The cast cuts off the fraction, so the threshold decides which way a pixel
                // rounds. Going from 240 to 0 at an amount of 0.06 gives 225.6: ten of the sixteen
                // cells reach 226 and six stay at 225, which averages close to the true value.
                return qBound(0, static_cast<int>(from + (to - from) * amount + threshold), 255);
            };
            line[x] = qRgb(channel(base.red(), glow.red()), channel(base.green(), glow.green()),
                           channel(base.blue(), glow.blue()));
        }
    }
    // Lets paintEvent() draw at the origin in logical units, with 1200 pixels covering 800 units
    // at 1.5.
    image.setDevicePixelRatio(ratio);
    return image;
}
