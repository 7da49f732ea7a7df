/*
 * Keeps a page's elements in insertion order in a vector, indexed by two hashes. m_exact is keyed
 * by the name as added plus the row; m_index by the lowercased name plus the row. Every lookup
 * tries the exact key first and falls back to the case-insensitive one, so callers may spell a
 * name in any case. Any element that is not found resolves to one shared detached element instead
 * of failing.
 */
#include "print/pageform.h"

#include <QtGlobal>

namespace brevano::print {

PageForm::PageForm(QString name, QString caption) : m_name(std::move(name)), m_caption(std::move(caption)) {}

// "Prezzo" in row 3 gives "prezzo(3)"; a single element (-1) gives "prezzo".
QString PageForm::key(const QString &name, int index)
{
    return index < 0 ? name.toLower() : name.toLower() + u'(' + QString::number(index) + u')';
}

PageElement &PageForm::add(PageElement element)
{
    const QString k = key(element.name, element.index);
    // The assert works only in debug builds. In release a duplicate name and row overwrites both
    // hash entries, so lookups reach the later element.
    Q_ASSERT_X(!m_index.contains(k), "PageForm::add", qPrintable(k));
    // The current size is the new element's position, so both indexes are stored before the push.
    // The returned reference lasts only until the next add, since the vector may reallocate.
    m_index.insert(k, int(m_elements.size()));
    m_exact.insert({element.name, element.index}, int(m_elements.size()));
    m_elements.push_back(std::move(element));
    return m_elements.back();
}

PageElement &PageForm::addField(const QString &name, int index, const QRect &geometry, const FontStyle &font,
                                Qt::Alignment alignment, bool multiLine)
{
    PageElement e;
    e.type = ElementType::Field;
    e.name = name;
    e.index = index;
    e.geometry = geometry;
    e.font = font;
    e.alignment = alignment;
    e.multiLine = multiLine;
    return add(e);
}

PageElement &PageForm::addLabel(const QString &name, const QString &text, const QRect &geometry, const FontStyle &font,
                                Qt::Alignment alignment)
{
    PageElement e;
    e.type = ElementType::Label;
    e.name = name;
    e.text = text;
    e.geometry = geometry;
    e.font = font;
    e.alignment = alignment;
    e.multiLine = true; // labels wrap their caption like a window's labels
    return add(e);
}

PageElement &PageForm::addLine(const QString &name, int x1, int y1, int x2, int y2, int width)
{
    PageElement e;
    e.type = ElementType::Line;
    e.name = name;
    e.line = QLine(x1, y1, x2, y2);
    e.lineWidth = width;
    return add(e);
}

PageElement &PageForm::addBox(const QString &name, const QRect &geometry, bool filled)
{
    PageElement e;
    e.type = ElementType::Box;
    e.name = name;
    e.geometry = geometry;
    e.filled = filled;
    return add(e);
}

PageElement &PageForm::addPicture(const QString &name, int index, const QRect &geometry)
{
    PageElement e;
    e.type = ElementType::Picture;
    e.name = name;
    e.index = index;
    e.geometry = geometry;
    return add(e);
}

bool PageForm::has(const QString &name, int index) const
{
    return m_exact.contains({name, index}) || m_index.contains(key(name, index));
}

PageElement &PageForm::element(const QString &name, int index)
{
    // The exact match needs no lowercased key to be built, which saves that work on the common
    // path.
    const auto exact = m_exact.constFind({name, index});
    if (exact != m_exact.constEnd())
        return m_elements[size_t(*exact)];
    const auto it = m_index.constFind(key(name, index));
    if (it == m_index.constEnd()) {
        qWarning("PageForm %s: no element %s", qPrintable(m_name), qPrintable(key(name, index)));
        // One detached element is shared by every missing lookup. It is reset each time, so a
        // missing read never sees text an earlier missing write left there.
        static PageElement detached;
        detached = PageElement();
        return detached;
    }
    return m_elements[size_t(*it)];
}

const PageElement &PageForm::element(const QString &name, int index) const
{
    return const_cast<PageForm *>(this)->element(name, index);
}

// from and to are both included; rows the form lacks go to the detached element.
void PageForm::setRowsVisible(const QString &name, int from, int to, bool visible)
{
    for (int r = from; r <= to; ++r)
        setVisible(name, r, visible);
}

void PageForm::setRowsText(const QString &name, int from, int to, const QString &text)
{
    for (int r = from; r <= to; ++r)
        setText(name, r, text);
}

} // namespace brevano::print
