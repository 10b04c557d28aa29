#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;

// A platform check box whose label wraps onto as many lines as it needs. A
// plain QCheckBox cuts a long label off; here the label is a word-wrapping
// text beside the box, and clicking the text toggles the box exactly like
// clicking the box itself.
//
//   auto *agree = new WrappingCheckBox(QStringLiteral("I have read …"),
//                                      AppFont::system(TextStyle::Caption));
//   connect(agree, &WrappingCheckBox::toggled, this, …);
class WrappingCheckBox final : public QWidget {
    Q_OBJECT

public:
    WrappingCheckBox(const QString &text, const QFont &font, QWidget *parent = nullptr);

    bool isChecked() const;
    void setChecked(bool checked);

    QCheckBox *checkBox() const { return m_box; }
    QLabel *label() const { return m_label; }

Q_SIGNALS:
    void toggled(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCheckBox *m_box;
    QLabel *m_label;
};
