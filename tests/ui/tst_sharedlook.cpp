/*
 * Checks the shared look of the program: fonts, colours, symbols, logo, button, card and check
 * box. The drawing tests render to an image and sample single pixels, with a tolerance where
 * blending or antialiasing makes an exact value unsuitable. BundleCopy writes the resource files
 * to a temporary folder, so that a test can leave one out and watch the fallback or the failure.
 * Registered fonts and the resource root belong to the whole process, so the test that moves the
 * root also sets it back.
 */
#include "ui/kit/AppFont.h"
#include "ui/kit/AppLogoImage.h"
#include "ui/kit/Card.h"
#include "ui/kit/FontRegistration.h"
#include "ui/kit/GradientProminentButton.h"
#include "ui/kit/ResourceBundle.h"
#include "ui/kit/Symbols.h"
#include "ui/kit/Theme.h"
#include "ui/kit/WrappingCheckBox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A copy of the compiled-in resource files in a folder, with some left out.
class BundleCopy final {
public:
    // Entries in leaveOut must be spelled as in the file list, folder included, such as
    // "fonts/HankenGrotesk-Bold.ttf". A name that matches nothing is ignored and the copy is then
    // complete.
    explicit BundleCopy(const QStringList &leaveOut = {}) {
        QStringList files = FontRegistration::requiredFiles();
        files << QStringLiteral("AppIcon.png");
        for (const QString &file : files) {
            if (leaveOut.contains(file))
                continue;
            const QString target = m_dir.filePath(file);
            // QFile::copy does not create folders, so the "fonts" folder has to exist before the
            // first font is copied into it.
            QDir().mkpath(QFileInfo(target).path());
            // A constructor cannot return early through an ASSERT macro, so a failed copy is
            // recorded as a failure and the loop goes on.
            if (!QFile::copy(QStringLiteral(":/sweepwell/") + file, target))
                ADD_FAILURE() << "cannot copy " << file.toStdString();
        }
    }
    QString path() const { return m_dir.path(); }

private:
    // The folder is deleted together with this object, so a BundleCopy has to outlive each use of
    // its path.
    QTemporaryDir m_dir;
};

// Compares red, green and blue one by one and ignores alpha, so callers check opacity separately.
// The limit is inclusive: with a tolerance of 12, a red of 41 matches 53 but not 54.
bool isNear(const QColor &a, const QColor &b, int tolerance = 12) {
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST(Theme, AccentColoursAreTheBrandColours) {
    // qRgb yields a fully opaque value, so comparing rgba also checks that the colours have no
    // transparency.
    EXPECT_EQ(Theme::accent().rgba(), qRgb(41, 120, 240));
    EXPECT_EQ(Theme::accentDeep().rgba(), qRgb(20, 71, 184));
}

TEST(AppFont, BothFontsUseTheOneSizeTable) {
    const std::pair<TextStyle, int> table[] = {
        {TextStyle::LargeTitle, 30}, {TextStyle::Title, 24},    {TextStyle::Title2, 19},
        {TextStyle::Title3, 16},     {TextStyle::Headline, 14}, {TextStyle::Subheadline, 12},
        {TextStyle::Body, 13},       {TextStyle::Callout, 12},  {TextStyle::Footnote, 11},
        {TextStyle::Caption, 11},    {TextStyle::Caption2, 10},
    };
    for (const auto &[style, size] : table) {
        // The last argument selects the program's own fonts. The next test passes false to get the
        // fallback without having to unregister anything.
        const QFont display = AppFont::appDisplay(style, QFont::Bold, true);
        const QFont body = AppFont::appBody(style, QFont::Normal, true);
        EXPECT_EQ(display.pixelSize(), size);
        EXPECT_EQ(body.pixelSize(), size);
        EXPECT_EQ(display.family(), QStringLiteral("Bricolage Grotesque"));
        EXPECT_EQ(body.family(), QStringLiteral("Hanken Grotesk"));
        EXPECT_EQ(display.weight(), QFont::Bold);
    }
}

TEST(AppFont, WithoutTheProgramFontsBothFallBackToTheSystemFont) {
    // The expected family is asked from Qt because it differs between platforms.
    const QString system = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    // The display fallback keeps the table's size; the body fallback takes
    // the platform's own size of the text style.
    const QFont display = AppFont::appDisplay(TextStyle::Headline, QFont::DemiBold, false);
    EXPECT_EQ(display.family(), system);
    EXPECT_EQ(display.pixelSize(), 14);
    EXPECT_EQ(display.weight(), QFont::DemiBold);

    const QFont body = AppFont::appBody(TextStyle::Subheadline, QFont::Normal, false);
    EXPECT_EQ(body.family(), system);
    EXPECT_EQ(body.pixelSize(), AppFont::systemSize(TextStyle::Subheadline));
    // The two size tables must differ for this style, or the check above could not tell which of
    // them the fallback used.
    EXPECT_NE(body.pixelSize(), AppFont::programSize(TextStyle::Subheadline));
}

TEST(FontRegistration, RegistersEveryWeightOfBothFamiliesFromTheBundle) {
    // This test does not register the fonts itself. It needs them in place before it runs and
    // stops here if they are not.
    ASSERT_TRUE(FontRegistration::isRegistered());
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(FontRegistration::displayFamily));
    EXPECT_TRUE(families.contains(FontRegistration::bodyFamily));
    // Every weight resolves to a real face of the family, not a synthesised
    // or substituted one.
    for (const QFont::Weight weight :
         {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        for (const QFont &font : {AppFont::appDisplay(TextStyle::Headline, weight),
                                  AppFont::appBody(TextStyle::Headline, weight)}) {
            // A QFont holds what was requested, while QFontInfo reports the face that was matched.
            // A missing weight would therefore show up here as a different family or weight.
            const QFontInfo info(font);
            EXPECT_EQ(info.family(), font.family());
            EXPECT_EQ(info.weight(), weight) << font.family().toStdString();
        }
    }
}

TEST(FontRegistration, FailsWhenAnyFileIsMissingAndSucceedsWhenAllArePresent) {
    const BundleCopy complete;
    EXPECT_TRUE(FontRegistration::registerFrom(complete.path()));
    // Registering the same files again in this process still counts as success.
    EXPECT_TRUE(FontRegistration::registerFrom(complete.path()));

    // One file of each family is left out in turn. The same fonts were registered successfully
    // just above, so a false result shows that the answer depends on the given folder and not on
    // what the process already knows.
    for (const QString &missing : {QStringLiteral("fonts/BricolageGrotesque-Regular.ttf"),
                                   QStringLiteral("fonts/HankenGrotesk-Bold.ttf")}) {
        const BundleCopy partial({missing});
        EXPECT_FALSE(FontRegistration::registerFrom(partial.path())) << missing.toStdString();
    }

    // Here the set is complete by name but one file holds plain text, so a check that the files
    // merely exist would not be enough to fail.
    QTemporaryDir corrupt;
    const BundleCopy source;
    for (const QString &file : FontRegistration::requiredFiles()) {
        QDir().mkpath(QFileInfo(corrupt.filePath(file)).path());
        QFile::copy(source.path() + QLatin1Char('/') + file, corrupt.filePath(file));
    }
    QFile broken(corrupt.filePath(QStringLiteral("fonts/HankenGrotesk-Medium.ttf")));
    // QFile::copy carries the permissions over, and compiled-in resources are read-only, so the
    // copy has to be made writable before it can be opened for writing.
    broken.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a font");
    // Closing flushes the text to disk before registerFrom reads the file.
    broken.close();
    EXPECT_FALSE(FontRegistration::registerFrom(corrupt.path()));
}

TEST(Symbols, EveryNameTheProgramUsesDrawsInItsColour) {
    // Every symbol name the screens and the catalogue use.
    const QStringList used = {
        QStringLiteral("internaldrive"),
        QStringLiteral("shippingbox"),
        QStringLiteral("doc.text"),
        QStringLiteral("exclamationmark.triangle"),
        QStringLiteral("clock.arrow.circlepath"),
        QStringLiteral("hammer"),
        QStringLiteral("wrench.and.screwdriver"),
        QStringLiteral("iphone"),
        QStringLiteral("trash"),
        QStringLiteral("lock.shield"),
        QStringLiteral("iphone.slash"),
        QStringLiteral("cable.connector"),
        QStringLiteral("clock.arrow.2.circlepath"),
        QStringLiteral("iphone.gen3"),
        QStringLiteral("photo.stack"),
        QStringLiteral("externaldrive.badge.exclamationmark"),
        QStringLiteral("cube.box"),
        QStringLiteral("globe"),
        QStringLiteral("checkmark.circle.fill"),
        QStringLiteral("checkmark.seal.fill"),
        QStringLiteral("exclamationmark.triangle.fill"),
        QStringLiteral("exclamationmark.octagon.fill"),
        QStringLiteral("chevron.up"),
        QStringLiteral("chevron.down"),
        QStringLiteral("info.circle"),
        QStringLiteral("internaldrive.fill"),
    };
    for (const QString &name : used) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(Symbols::contains(name));
        ASSERT_TRUE(QFile::exists(Symbols::filePath(name)));
        // A size of 24 at a device pixel ratio of 2.0 gives an image of 48 by 48 pixels.
        const QImage image = Symbols::pixmap(name, Theme::systemOrange(), 24, 2.0).toImage();
        ASSERT_EQ(image.size(), QSize(48, 48));
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Antialiased edge pixels are partly transparent and lose precision in their
                // colour, so the colour is compared on fully opaque pixels.
                if (pixel.alpha() == 255) {
                    ++inked;
                    EXPECT_TRUE(isNear(pixel, Theme::systemOrange(), 2));
                }
            }
        }
        // Without this count a blank image would pass, since the loop would find no pixel to
        // compare.
        EXPECT_GT(inked, 20);
        EXPECT_FALSE(Symbols::icon(name, Qt::black).pixmap(16, 16).isNull());
    }
    // The names in the list are distinct and each was found above, so equal counts mean that
    // Symbols holds these and no others. A symbol added there needs an entry in the list too.
    EXPECT_EQ(Symbols::names().size(), used.size());
    EXPECT_FALSE(Symbols::contains(QStringLiteral("no.such.symbol")));
    // An unknown name gives a null pixmap, not a placeholder.
    EXPECT_TRUE(Symbols::pixmap(QStringLiteral("no.such.symbol"), Qt::black, 24).isNull());
}

TEST(AppLogoImage, ShowsTheImageWithRoundedCorners) {
    AppLogoImage logo(64);
    ASSERT_TRUE(logo.showsImage());
    EXPECT_EQ(logo.size(), QSize(64, 64));
    // The radius is 0.22 of the side: 64 * 0.22 = 14.08.
    EXPECT_DOUBLE_EQ(logo.cornerRadius(), 14.08);
    // The image that grab returns is scaled by the device pixel ratio. The positions below equal
    // widget coordinates at a ratio of 1.
    const QImage picture = logo.grab().toImage();
    // The corner is cut away; the middle of the top edge is logo.
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(picture.pixelColor(32, 1).alpha(), 255);
}

TEST(AppLogoImage, WithoutTheImageShowsTheDriveSymbolInTheAccentColour) {
    const BundleCopy bundle({QStringLiteral("AppIcon.png")});
    AppLogoImage logo(64, bundle.path() + QStringLiteral("/AppIcon.png"));
    ASSERT_FALSE(logo.showsImage());
    EXPECT_EQ(logo.size(), QSize(64, 64));
    // The symbol takes 0.7 of the side: 64 * 0.7 = 44.8.
    EXPECT_DOUBLE_EQ(logo.fallbackSymbolSize(), 44.8);

    const QImage picture = logo.grab().toImage();
    QRect inked;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel.alpha() == 255) {
                EXPECT_TRUE(isNear(pixel, Theme::accent(), 2));
                // Uniting with a null rectangle gives the other one, so the first opaque pixel
                // starts the bounding box and later ones widen it.
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    // Centred, within the 44.8-point square of the symbol.
    ASSERT_FALSE(inked.isEmpty());
    // The symbol's square leaves (64 - 44.8) / 2 = 9.6 on each side and so spans 9.6 to 54.4.
    // Pixels 9 to 54 are the ones it can touch.
    EXPECT_GE(inked.left(), 9);
    EXPECT_LE(inked.right(), 54);
    // The middle of pixels 0 to 63 is 31.5. QRect::center returns whole numbers, and the tolerance
    // leaves room for that rounding.
    EXPECT_NEAR(inked.center().x(), 31.5, 1.5);
    EXPECT_NEAR(inked.center().y(), 31.5, 1.5);

    // An unreadable file is treated like a missing one.
    QTemporaryDir dir;
    QFile junk(dir.filePath(QStringLiteral("AppIcon.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not an image");
    junk.close();
    EXPECT_FALSE(AppLogoImage(64, junk.fileName()).showsImage());
}

TEST(AppLogoImage, TheDefaultPathFollowsTheResourceBundle) {
    const BundleCopy withoutLogo({QStringLiteral("AppIcon.png")});
    // The root applies to the whole process. It is set back below, before withoutLogo deletes its
    // folder, so that later tests do not look for resources there. Each logo is built after the
    // root is set, because the default path is worked out from it.
    ResourceBundle::setRootForTesting(withoutLogo.path());
    EXPECT_FALSE(AppLogoImage(40).showsImage());
    ResourceBundle::setRootForTesting(QString());
    EXPECT_TRUE(AppLogoImage(40).showsImage());
}

TEST(GradientProminentButton, DrawsTheGradientOrTheGreyCapsuleAndTracksPresses) {
    GradientProminentButton button(QStringLiteral("Go"),
                                   AppFont::appDisplay(TextStyle::Headline, QFont::Bold),
                                   QMargins(18, 9, 18, 9));
    const QFontMetrics metrics(AppFont::appDisplay(TextStyle::Headline, QFont::Bold));
    // The hint is the text plus the margins on both sides: 18 + 18 = 36 across and 9 + 9 = 18
    // down.
    EXPECT_EQ(button.sizeHint(),
              QSize(metrics.horizontalAdvance(QStringLiteral("Go")) + 36, metrics.height() + 18));
    button.resize(120, 36);
    button.show();

    // Near the leading end the gradient starts at the accent, near the
    // trailing end it reaches the deep accent; the rounded ends are empty.
    QImage picture = button.grab().toImage();
    // At a height of 36 the rounded ends are 18 wide, so x = 20 and x = 100 lie just inside them
    // and clear of the short centred text. The gradient has already moved a little from its end
    // colours there, hence the tolerance of 20.
    EXPECT_TRUE(isNear(picture.pixelColor(20, 18), Theme::accent(), 20));
    EXPECT_TRUE(isNear(picture.pixelColor(100, 18), Theme::accentDeep(), 20));
    EXPECT_EQ(picture.pixelColor(0, 0).alpha(), 0);

    button.setEnabled(false);
    picture = button.grab().toImage();
    const QColor grey = picture.pixelColor(20, 18);
    // The grey is drawn at 0.4 opacity: 0.4 * 255 = 102, give or take one for rounding.
    EXPECT_NEAR(grey.alpha(), 0.4 * 255, 1);
    EXPECT_TRUE(isNear(grey, Theme::systemGray(), 3));

    button.setEnabled(true);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(60, 18));
    // The progress is polled while the event loop runs, because it need not reach its end value
    // during the click event itself. The button stays held until 1.0 is seen, otherwise the
    // release could cut the press short.
    EXPECT_TRUE(QTest::qWaitFor([&] { return button.pressProgress() == 1.0; }));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(60, 18));
    EXPECT_TRUE(QTest::qWaitFor([&] { return button.pressProgress() == 0.0; }));
}

TEST(GradientProminentButtonStyle, PressedDrawsSmallerAndDimmer) {
    QImage released(200, 40, QImage::Format_ARGB32_Premultiplied);
    QImage pressed = released;
    // A new QImage has undefined contents, and the copy shares its data. Filling gives both a
    // clear background and separates them.
    released.fill(Qt::transparent);
    pressed.fill(Qt::transparent);
    const GradientProminentButtonStyle style{true};
    const QFont font = AppFont::appDisplay(TextStyle::Headline, QFont::Bold);
    {
        // The inner block ends the painter before its image is read or the next one is painted.
        QPainter painter(&released);
        style.paint(painter, QRectF(0, 0, 200, 40), QString(), font, 0.0);
    }
    {
        QPainter painter(&pressed);
        style.paint(painter, QRectF(0, 0, 200, 40), QString(), font, 1.0);
    }
    // Scaled to 0.98 around the centre: the capsule's top edge moves down by
    // 0.4 points, its ends in by 2.
    EXPECT_EQ(released.pixelColor(100, 20).alpha(), 255);
    // Full press dims to 0.85: 0.85 * 255 = 216.75, which the tolerance of 1 covers. The centre is
    // free of text because the label is empty.
    EXPECT_NEAR(pressed.pixelColor(100, 20).alpha(), 0.85 * 255, 1);
    EXPECT_GT(released.pixelColor(100, 0).alpha(), pressed.pixelColor(100, 0).alpha());
    EXPECT_GT(released.pixelColor(1, 20).alpha(), 0);
    // The pressed capsule starts at x = 2, so the pixel from 1 to 2 stays empty although the
    // released one reaches it.
    EXPECT_EQ(pressed.pixelColor(1, 20).alpha(), 0);
}

TEST(Card, PadsItsContentAndCastsTheCardShadow) {
    Card card(16, 18);
    auto *content = new QLabel(QStringLiteral("Inside"));
    // Adding the label to the layout hands it to the card, which deletes it.
    card.contentLayout()->addWidget(content);
    card.resize(200, 100);
    card.show();
    EXPECT_EQ(content->geometry().topLeft(), QPoint(16, 16));
    // QRect::right is the last column inside the rectangle, one less than left plus width, so the
    // expected value is 183.
    EXPECT_EQ(content->geometry().right(), 200 - 16 - 1);
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(card.graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    // The shadow's opacity of 0.06 becomes 15.3 and is rounded to 15.
    EXPECT_EQ(shadow->color().alpha(), qRound(0.06 * 255));
    EXPECT_EQ(shadow->blurRadius(), 10);
    EXPECT_EQ(shadow->offset(), QPointF(0, 4));
}

// Drawn on white: a raised card casts its shadow below itself and not far
// beyond; a tinted box is its tint, with neither outline nor shadow.
TEST(Card, RaisedCardsCastAShadowAndTintedBoxesDoNot) {
    // Over white the green channel comes out at 255 * 0.92 + 59 * 0.08 = 239.3, far enough from
    // 255 to tell the tint from the bare background.
    const QColor tint = Theme::withOpacity(Theme::systemRed(), 0.08);
    for (const bool raised : {true, false}) {
        QWidget back;
        back.setAutoFillBackground(true);
        QPalette palette = back.palette();
        // On pure white, a channel below 255 means that the card or its shadow has painted there.
        palette.setColor(QPalette::Window, Qt::white);
        back.setPalette(palette);
        back.resize(240, 160);
        // The two constructors decide the kind: without a colour the card is raised, with one it
        // is a flat tinted box. The parent deletes the card at the end of each round.
        Card *card = raised ? new Card(16, 18, &back) : new Card(tint, 10, 8, &back);
        // The card covers x 40 to 199 and y 40 to 99. The samples lie 3 and 30 past its lower edge
        // at y = 103 and 130, 2 to its left at x = 38, and 20 above it at y = 20.
        card->setGeometry(40, 40, 160, 60);
        back.show();
        const QImage image = back.grab().toImage();
        const QColor below = image.pixelColor(120, 40 + 60 + 3);
        const QColor farBelow = image.pixelColor(120, 40 + 60 + 30);
        const QColor inside = image.pixelColor(120, 70);
        const QColor aside = image.pixelColor(40 - 2, 70);
        EXPECT_EQ(farBelow, QColor(Qt::white));
        EXPECT_EQ(image.pixelColor(120, 40 - 20), QColor(Qt::white));
        if (raised) {
            EXPECT_LT(below.red(), 255) << "the shadow shows under the card";
            EXPECT_LT(aside.red(), 255) << "and, fainter, beside it";
            // The outline on the card's edge.
            EXPECT_LT(image.pixelColor(120, 40).red(), 255);
            // An invalid QColor stands for no tint.
            EXPECT_EQ(card->tint(), QColor());
            EXPECT_TRUE(card->isRaised());
        } else {
            EXPECT_EQ(below, QColor(Qt::white));
            EXPECT_EQ(aside, QColor(Qt::white));
            EXPECT_EQ(card->graphicsEffect(), nullptr);
            EXPECT_EQ(card->tint(), tint);
            EXPECT_FALSE(card->isRaised());
            // The tint over white.
            EXPECT_NEAR(inside.green(), qRound(255 * (1 - 0.08) + 59 * 0.08), 2);
            EXPECT_NE(inside, QColor(Qt::white));
        }
    }
}

TEST(WrappingCheckBox, ClickingTheWrappedLabelTogglesTheBox) {
    WrappingCheckBox box(QStringLiteral("A long label that has to wrap onto several lines because "
                                        "the box is narrow, and that still toggles the box."),
                         AppFont::system(TextStyle::Caption));
    // The height is taken from heightForWidth so that the wrapped lines fit and the last one can
    // be clicked.
    box.resize(160, box.heightForWidth(160));
    box.show();
    // More than twice the line height means at least three lines, so the clicks below hit
    // different ones.
    EXPECT_GT(box.label()->height(), 2 * box.label()->fontMetrics().height());
    QSignalSpy toggles(&box, &WrappingCheckBox::toggled);
    // Three pixels above the lower edge is on the last line. The next click is on the first, so
    // the whole label has to react.
    QTest::mouseClick(box.label(), Qt::LeftButton, {}, QPoint(10, box.label()->height() - 3));
    EXPECT_TRUE(box.isChecked());
    QTest::mouseClick(box.label(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(box.isChecked());
    QTest::mouseClick(box.checkBox(), Qt::LeftButton);
    EXPECT_TRUE(box.isChecked());
    // Three clicks must give three signals: a click on the label that toggled the box twice or
    // reported twice would show here.
    EXPECT_EQ(toggles.size(), 3);
}
