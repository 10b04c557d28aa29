/*
 * Builds one category's card and keeps it in step with the category. Clicks only write to the
 * category; its signals then lead to the update methods, which read the category again and set the
 * widgets, so a change made elsewhere shows in the same way. The header is built at once, the
 * detail part only when the category is first expanded. From then on the detail is kept and
 * updated even while collapsed, and the methods that touch it return early as long as it has not
 * been built.
 */
#include "ui/results/CategoryRowView.h"

#include "core/model/CleanupCategory.h"
#include "platform/Formatting.h"
#include "ui/kit/AppFont.h"
#include "ui/kit/Card.h"
#include "ui/kit/Divider.h"
#include "ui/kit/Labels.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/SymbolTextLabel.h"
#include "ui/kit/Theme.h"
#include "ui/kit/TierBadge.h"
#include "ui/kit/TierIcon.h"
#include "ui/kit/TierLook.h"
#include "ui/results/CategoryItemList.h"
#include "ui/results/CategoryItemModel.h"
#include "ui/results/PressableArea.h"
#include "ui/results/RevealArea.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int headerPadding = 14;
constexpr int headerSpacing = 12;
constexpr int sidePadding = 12;
constexpr int chevronSize = 13;

// One explanation: its caption in capitals above its text.
QWidget *explanation(const QString &caption, const QString &text, QList<QLabel *> &captions) {
    // Made without a parent; the layout it is added to gives it one. The title label also goes
    // into `captions`, which lets explanationCaptions() read back the text as shown.
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(sidePadding, 0, sidePadding, 0);
    layout->setSpacing(2);
    QLabel *title =
        Labels::make(caption.toUpper(), AppFont::system(TextStyle::Caption2, QFont::Bold),
                     Theme::secondaryLabel());
    captions.append(title);
    layout->addWidget(title);
    layout->addWidget(Labels::wrapping(text, AppFont::system(TextStyle::Caption), Theme::label()));
    return box;
}

} // namespace

CategoryRowView::CategoryRowView(CleanupCategory &category, QWidget *parent)
    : QWidget(parent)
    , m_category(category) {
    // Not Fixed: a fixed row would make its size hint its minimum, and the
    // scrolling region sizes the list by the minimum as well as by the
    // height for its width, leaving blank space below the last card.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // The wrapping texts in the detail make the row's height depend on its width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The header's widgets and the reveal area must exist before the updates at the end of the
    // constructor, which use them without a null check.
    buildHeader();
    layout->addWidget(m_header);
    m_reveal = new RevealArea(this);
    layout->addWidget(m_reveal);

    // Items can appear or vanish altogether, which changes the header's labels and buttons as well
    // as whether the list is shown.
    connect(&m_category, &CleanupCategory::itemsChanged, this, [this] {
        updateHeader();
        updateList();
    });
    connect(&m_category, &CleanupCategory::selectedIDsChanged, this,
            &CategoryRowView::updateSelection);
    connect(&m_category, &CleanupCategory::expandedChanged, this,
            [this] { updateExpansion(true); });
    // The header needs this too: without items, its text depends on whether the scan failed.
    connect(&m_category, &CleanupCategory::scanErrorChanged, this, [this] {
        updateHeader();
        updateScanError();
    });

    updateHeader();
    // Without animation, so a row made for a category that is already expanded starts open. This
    // call may build the detail.
    updateExpansion(false);
}

void CategoryRowView::buildHeader() {
    m_header = new PressableArea(this);
    auto *layout = new QHBoxLayout(m_header);
    layout->setContentsMargins(headerPadding, headerPadding, headerPadding, headerPadding);
    layout->setSpacing(headerSpacing);

    m_selectAll = new QCheckBox(m_header);
    m_selectAll->setAccessibleName(QStringLiteral("Select all: ") + m_category.name());
    // The box toggles the whole category whatever it showed; its own state
    // is then set again from the category.
    connect(m_selectAll, &QCheckBox::clicked, this, [this] { m_category.toggleSelectAll(); });
    layout->addWidget(m_selectAll);

    layout->addWidget(TierIcon::disc(m_category.icon(), m_category.tier(), m_header));

    auto *titleBlock = new QVBoxLayout;
    titleBlock->setSpacing(3);
    auto *nameLine = new QHBoxLayout;
    nameLine->setSpacing(6);
    nameLine->addWidget(Labels::make(m_category.name(),
                                     AppFont::appDisplay(TextStyle::Headline, QFont::DemiBold),
                                     Theme::label(), m_header));
    nameLine->addWidget(new TierBadge(m_category.tier(), m_header));
    nameLine->addStretch(1);
    titleBlock->addLayout(nameLine);
    QLabel *description =
        Labels::make(m_category.shortDescription(), AppFont::system(TextStyle::Caption),
                     Theme::secondaryLabel(), m_header);
    // The description's own length is left out of the width calculation, so a long one cannot
    // widen the card.
    description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    titleBlock->addWidget(description);
    // The only stretch in the header line: the title block takes the spare width and keeps the
    // sizes and the chevron at the right edge.
    layout->addLayout(titleBlock, 1);

    auto *sizeBlock = new QVBoxLayout;
    sizeBlock->setSpacing(2);
    // The three labels start empty. updateHeader shows either the total or the "nothing" text,
    // never both, and updateSelection shows or hides the count.
    m_total = Labels::make(QString(), AppFont::appDisplay(TextStyle::Subheadline, QFont::Bold),
                           Theme::label(), m_header);
    m_selected =
        Labels::make(QString(), AppFont::system(TextStyle::Caption2), Theme::accent(), m_header);
    m_empty = Labels::make(QString(), AppFont::system(TextStyle::Subheadline),
                           Theme::secondaryLabel(), m_header);
    sizeBlock->addWidget(m_total, 0, Qt::AlignRight);
    sizeBlock->addWidget(m_selected, 0, Qt::AlignRight);
    sizeBlock->addWidget(m_empty, 0, Qt::AlignRight);
    layout->addLayout(sizeBlock);

    m_chevron = new QToolButton(m_header);
    m_chevron->setAutoRaise(true);
    // Reached with the Tab key, while a mouse click does not move the focus to it.
    m_chevron->setFocusPolicy(Qt::TabFocus);
    m_chevron->setIconSize(QSize(chevronSize, chevronSize));
    m_chevron->setStyleSheet(QStringLiteral("QToolButton { border: none; background: none; }"));
    m_chevron->setAccessibleName(QStringLiteral("Show details: ") + m_category.name());
    connect(m_chevron, &QToolButton::clicked, this, &CategoryRowView::toggleExpanded);
    layout->addWidget(m_chevron);

    connect(m_header, &PressableArea::clicked, this, [this] {
        // The header itself stays enabled when the category is empty, unlike the box and the
        // chevron, so the check is made here.
        if (!m_category.items().isEmpty())
            toggleExpanded();
    });
}

void CategoryRowView::toggleExpanded() {
    // Changes only the category; the chevron and the reveal area follow from its expandedChanged
    // signal.
    m_category.setExpanded(!m_category.isExpanded());
}

QString CategoryRowView::chevronSymbol() const {
    return m_category.isExpanded() ? QStringLiteral("chevron.up") : QStringLiteral("chevron.down");
}

QString CategoryRowView::sizeText() const {
    return m_category.items().isEmpty() ? m_empty->text() : m_total->text();
}

QString CategoryRowView::selectedText() const {
    // Visibility is asked relative to the header, so the answer is right even when the window is
    // not on screen. The check is needed because a hidden label keeps its last text: after "3
    // selected" is cleared it still holds those words.
    return m_selected->isVisibleTo(m_header) ? m_selected->text() : QString();
}

QStringList CategoryRowView::explanationCaptions() const {
    QStringList captions;
    for (const QLabel *caption : m_captions)
        captions.append(caption->text());
    return captions;
}

void CategoryRowView::updateHeader() {
    const bool hasItems = !m_category.items().isEmpty();
    m_selectAll->setEnabled(hasItems);
    m_chevron->setEnabled(hasItems);
    m_total->setVisible(hasItems);
    m_empty->setVisible(!hasItems);
    // When there are items, a scan error does not show in the header, only in the detail.
    if (hasItems) {
        m_total->setText(Formatting::byteCount(m_category.totalSize()));
    } else {
        m_empty->setText(m_category.scanError() ? QStringLiteral("Couldn't scan")
                                                : QStringLiteral("Nothing found"));
    }
    // The count's visibility depends on the items too, so it is brought up to date here as well.
    updateSelection();
}

// Setting the box from code emits no clicked signal, so this does not run toggleSelectAll again.
// The box has already flipped itself on a click; setting it here puts it back to what the category
// says.
void CategoryRowView::updateSelection() {
    const QSet<QString> &selected = m_category.selectedIDs();
    // No mixed state: a partly selected category shows the box clear.
    m_selectAll->setChecked(m_category.allSelected());
    // Both conditions count: ids left in the selection of a category without items show no number.
    const bool showCount = !m_category.items().isEmpty() && !selected.isEmpty();
    m_selected->setVisible(showCount);
    if (showCount)
        m_selected->setText(QString::number(selected.size()) + QStringLiteral(" selected"));
}

void CategoryRowView::updateExpansion(bool animated) {
    const bool expanded = m_category.isExpanded();
    m_chevron->setIcon(Symbols::icon(chevronSymbol(), Theme::secondaryLabel()));
    if (expanded) {
        // Built on the first opening only; collapsing hides the detail but keeps it, so later
        // openings reuse the same widgets.
        if (!m_detail)
            buildDetail();
    }
    // The content has to be in place before it is revealed, hence the build above. A duration of 0
    // is used when the row is constructed.
    m_reveal->setRevealed(expanded, animated ? expandAnimationMs : 0);
}

// Called once. m_detail is set first, and the update methods test nothing else, so the error box,
// its label, the divider and the list must all be made before those methods are called at the end.
void CategoryRowView::buildDetail() {
    m_detail = new QWidget;
    auto *layout = new QVBoxLayout(m_detail);
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(10);

    layout->addWidget(new Divider(0, 0));
    layout->addWidget(
        explanation(QStringLiteral("What this is"), m_category.whatItIs(), m_captions));
    layout->addWidget(
        explanation(QStringLiteral("Why it's ") + TierLook::label(m_category.tier()).toLower(),
                    m_category.whyThisTier(), m_captions));
    layout->addWidget(
        explanation(QStringLiteral("If you clear it"), m_category.ifYouDeleteIt(), m_captions));

    // A box of its own around the label, so that hiding it also removes the side margins and the
    // gap from the layout.
    m_scanErrorBox = new QWidget;
    auto *errorLayout = new QVBoxLayout(m_scanErrorBox);
    errorLayout->setContentsMargins(sidePadding, 0, sidePadding, 0);
    m_scanError =
        new SymbolTextLabel(QStringLiteral("exclamationmark.triangle"), QString(),
                            AppFont::system(TextStyle::Caption), Theme::systemOrange(), true);
    errorLayout->addWidget(m_scanError);
    layout->addWidget(m_scanErrorBox);

    m_listDivider = new Divider(sidePadding, sidePadding);
    layout->addWidget(m_listDivider);

    // The row owns the model. The list keeps a plain reference to it, so the model must not be
    // deleted while the list is in use.
    m_itemModel = new CategoryItemModel(m_category, this);
    m_itemList = new CategoryItemList(*m_itemModel, m_category.name());
    layout->addWidget(m_itemList);

    // Brings in what the category already holds, because earlier signals were ignored while there
    // was no detail.
    updateScanError();
    updateList();
    m_reveal->setContent(m_detail);
}

void CategoryRowView::updateScanError() {
    // Not opened yet: buildDetail calls this itself when the label exists.
    if (!m_detail)
        return;
    const auto &error = m_category.scanError();
    m_scanErrorBox->setVisible(error.has_value());
    // Without an error the label is emptied, so no old message stays behind in the hidden box.
    m_scanError->setText(error.value_or(QString()));
}

void CategoryRowView::updateList() {
    if (!m_detail)
        return;
    const bool hasItems = !m_category.items().isEmpty();
    // The divider goes with the list; alone it would be a line above nothing.
    m_listDivider->setVisible(hasItems);
    m_itemList->setVisible(hasItems);
}

void CategoryRowView::paintEvent(QPaintEvent *) {
    // The shadow lies outside the row; the list behind the rows draws it
    // (CategoryListCanvas).
    QPainter painter(this);
    // Fills the card to the widget's full rectangle, with the same corner radius the canvas uses
    // for the shadow.
    Card::paintRaised(painter, QRectF(rect()), cornerRadius);
}
