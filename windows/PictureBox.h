#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QWidget>

namespace windows {

// A box that keeps what is printed and drawn in it, also while covered or hidden, until it is
// cleared. Text goes to a print position; coordinates are pixels of its inside. The drawing is
// held at the screen's device pixel ratio, so it stays sharp on high-density screens, and is
// made at the box's size when first drawn into or shown.
class PictureBox : public QWidget {
public:
    enum class Border { None, Single };

    explicit PictureBox(QWidget* parent, Border border = Border::None);

    // Erases to the background colour and puts the print position at the top-left corner.
    void Clear();
    // Setting the background erases everything, as clearing does.
    void SetBackColor(QColor colour);
    void SetForeColor(QColor colour) { foreColour_ = colour; }
    QColor ForeColor() const { return foreColour_; }

    // The print font; only its size changes at run time.
    void SetPrintFont(const QFont& font) { font_ = font; }
    void SetFontSize(qreal points);
    QFont PrintFont() const { return font_; }

    // Prints text at the print position; ending the line moves the position to the left edge
    // one line lower, otherwise it stays after the text.
    void Print(const QString& text, bool endLine);
    // A number prints as a blank (a minus sign when negative), its digits and a trailing blank.
    void PrintNumber(int number, bool endLine);
    // Moves the print position to column n: n - 1 average character widths from the left edge.
    void MoveToColumn(int column);

    void SetDrawWidth(int pixels) { drawWidth_ = pixels; }
    void Line(QPointF from, QPointF to, QColor colour);
    void Circle(QPointF centre, qreal radius, QColor colour);

    // Draws a picture with its top-left corner at the inside's top-left corner.
    void DrawPicture(const QImage& picture);

    // What the box shows, as a screen reader says it ("Round 3", "Team 1 score 60").
    void SetSpokenAs(const QString& name);
    // Screen readers read every box as text, by that name; once, at start.
    static void ReadAsText();

    // What the box shows inside its border, at the device pixel ratio.
    const QImage& Drawing() const { return Canvas(); }
    QRect Inside() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The box takes the mouse for itself: presses and moves over it reach no window beneath.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    // The drawing at the inside's current size; what was drawn at an earlier size is kept.
    QImage& Canvas() const;

    Border border_;
    mutable QImage image_;
    QColor backColour_;
    QColor foreColour_;
    QFont font_;
    QPointF position_;
    int drawWidth_ = 1;
};

}  // namespace windows
