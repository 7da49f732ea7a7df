#pragma once
// A printed page: fields and labels with their place, font, alignment,
// visibility and text, plus lines, boxes and pictures. Every position is in
// twips (1/1440 inch) from the page's top left corner. Layouts fill a page
// form, page files keep its field texts, and one renderer paints it.
#include <QColor>
#include <QHash>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <vector>

namespace brevano::print {

// A page form is 11265 × 16125 twips, a little less than an A4 sheet, unless
// it has a size of its own (the receipt's 11520 × 7710).
inline constexpr int kPageFormWidth = 11265;
inline constexpr int kPageFormHeight = 16125;

struct FontStyle {
    QString family = QStringLiteral("Times New Roman");
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

enum class ElementType { Field, Label, Line, Box, Picture };

struct PageElement {
    ElementType type = ElementType::Field;
    QString name;
    int index = -1; // row of a field array, -1 for a single element
    QRect geometry; // left, top, width, height
    QLine line;     // lines: from, to
    int lineWidth = 1;
    FontStyle font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool visible = true;
    QString text;           // fields and labels; the tag of a status picture
    bool multiLine = false; // the text may hold several lines (CR LF)
    bool border = false;    // a thin frame around a field or label
    bool filled = false;    // boxes: filled (grey) rather than outlined
    QColor fill = QColor(0xE0, 0xE0, 0xE0);
    QColor background; // fields and labels: the ground behind the text, none when invalid
    QImage picture;    // pictures
};

class PageForm {
public:
    PageForm() = default;
    PageForm(QString name, QString caption);

    QString name() const { return m_name; }
    QString caption() const { return m_caption; }
    void setCaption(const QString &caption) { m_caption = caption; }
    // The form's own size; the standard one unless set.
    int width() const { return m_width; }
    int height() const { return m_height; }
    void setSize(int width, int height)
    {
        m_width = width;
        m_height = height;
    }

    PageElement &addField(const QString &name, int index, const QRect &geometry, const FontStyle &font,
                          Qt::Alignment alignment = Qt::AlignLeft, bool multiLine = false);
    PageElement &addLabel(const QString &name, const QString &text, const QRect &geometry, const FontStyle &font,
                          Qt::Alignment alignment = Qt::AlignLeft);
    PageElement &addLine(const QString &name, int x1, int y1, int x2, int y2, int width = 1);
    // A grey box (filled) or an outline.
    PageElement &addBox(const QString &name, const QRect &geometry, bool filled);
    PageElement &addPicture(const QString &name, int index, const QRect &geometry);

    bool has(const QString &name, int index = -1) const;
    // The element of that name (and row); a missing one is a programming
    // error, answered with a detached element so nothing crashes.
    PageElement &element(const QString &name, int index = -1);
    const PageElement &element(const QString &name, int index = -1) const;

    QString text(const QString &name, int index = -1) const { return element(name, index).text; }
    void setText(const QString &name, int index, const QString &text) { element(name, index).text = text; }
    void setText(const QString &name, const QString &text) { element(name).text = text; }
    bool isVisible(const QString &name, int index = -1) const { return element(name, index).visible; }
    void setVisible(const QString &name, int index, bool visible) { element(name, index).visible = visible; }
    void setVisible(const QString &name, bool visible) { element(name).visible = visible; }
    // Rows from..to of a field array.
    void setRowsVisible(const QString &name, int from, int to, bool visible);
    void setRowsText(const QString &name, int from, int to, const QString &text);

    const std::vector<PageElement> &elements() const { return m_elements; }
    std::vector<PageElement> &elements() { return m_elements; }

private:
    PageElement &add(PageElement element);
    static QString key(const QString &name, int index);

    QString m_name;
    QString m_caption;
    int m_width = kPageFormWidth;
    int m_height = kPageFormHeight;
    std::vector<PageElement> m_elements;
    QHash<QString, int> m_index;                 // by name without regard to case, and row
    QHash<std::pair<QString, int>, int> m_exact; // by name as added, and row: no string is built
};

} // namespace brevano::print
