#pragma once

#include <QFrame>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvana {

enum class Border
{
    None,
    Single
};
enum class Background
{
    Opaque,
    Transparent
};

// A caption in a fixed box: broken into lines at blanks only, left-aligned
// from the top edge, with the lines that fall below the box cut off. The box
// never resizes itself to fit the caption. A disabled label draws its caption
// in the disabled-text style.
//
// Unlike QLabel it applies no rich text, no mnemonics, no Unicode line
// breaking and no special meaning to any character, which is what display-font
// text needs.
class Label : public QFrame
{
    Q_OBJECT
    // Read by assistive technology, which names a label by its caption.
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit Label(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    void setBorder(Border border);
    void setBackground(Background background);

    // The caption's lines as they are drawn at the current width and font.
    // They are broken once and kept until the caption, the width or the font
    // changes.
    QStringList lines() const;

signals:
    void clicked();

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList breakText(int width) const;

    struct KeptLines
    {
        int width;
        QStringList lines;
    };

    QString m_text;
    mutable std::optional<KeptLines> m_keptLines;
};

} // namespace orvana
