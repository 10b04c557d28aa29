#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;

// A platform symbol followed by a text, both in one colour (a "label with
// icon"): the row's scan error, the sheet's box titles, the done screen's
// notices. The symbol is as tall as the font; with `wraps` the text wraps and
// the symbol stays beside its first line.
class SymbolTextLabel final : public QWidget {
    Q_OBJECT

public:
    SymbolTextLabel(const QString &symbol, const QString &text, const QFont &font,
                    const QColor &color, bool wraps = false, QWidget *parent = nullptr);

    const QString &symbol() const { return m_symbol; }
    // Makes the label `width` wide with the symbol and the text (its lines
    // centred) in the middle, the symbol right beside the text.
    void centreWithin(int width);

    QString text() const;
    void setText(const QString &text);
    QLabel *textLabel() const { return m_text; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void renderSymbol();

    QString m_symbol;
    QColor m_color;
    QLabel *m_icon;
    QLabel *m_text;
    QHBoxLayout *m_layout;
};
