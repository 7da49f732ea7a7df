// The Jet reader over Debian's mdbtools library (libmdb). The library reads
// the pages, the catalogue, the table definitions and the row layout; this
// file only turns the values of each fetched row into typed values: numbers
// straight from the row's bytes (a Double keeps its stored bits, never going
// through a text form), texts through the library's own conversion.
#include "legacy/jetreader.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cmath>
#include <cstring>
#include <mdbtools.h>

namespace brevano::legacy {

namespace {

// The most a text value may take once in UTF-8: a Memo of 65,535
// characters, three bytes each. The library writes every text into a buffer
// of this size (one per value), and cuts what is longer.
constexpr size_t kTextBuffer = size_t(1) << 18;

JetType typeOf(int columnType)
{
    switch (columnType) {
    case MDB_LONGINT: return JetType::Long;
    case MDB_INT: return JetType::Integer;
    case MDB_BYTE: return JetType::Byte;
    case MDB_DOUBLE: return JetType::Double;
    case MDB_FLOAT: return JetType::Single;
    case MDB_MONEY: return JetType::Currency;
    case MDB_BOOL: return JetType::Boolean;
    case MDB_DATETIME: return JetType::Date;
    case MDB_TEXT: return JetType::Text;
    // The library names this type "Memo/Hyperlink" and gives it a size of
    // 255 in its schema text; neither is a limit: it is known by its code.
    case MDB_MEMO: return JetType::Memo;
    default: return JetType::Other;
    }
}

// A date of the engine: days from 30 December 1899 (the whole part, negative
// before it) and the time of day as the fraction of a day, counted from
// midnight whatever the sign. The engine keeps years 100 to 9999.
QVariant dateValue(double stored)
{
    if (!std::isfinite(stored) || stored < -657434.0 || stored >= 2958466.0)
        return QVariant::fromValue(UnreadableValue{QStringLiteral("data fuori dall'intervallo del formato")});
    const double days = std::trunc(stored);
    const qint64 seconds = std::llround(std::fabs(stored - days) * 86400.0);
    const QDateTime midnight(QDate(1899, 12, 30).addDays(qint64(days)), QTime(0, 0), Qt::UTC);
    return midnight.addSecs(seconds);
}

class MdbToolsReader final : public JetReader {
public:
    ~MdbToolsReader() override
    {
        if (m_mdb)
            mdb_close(m_mdb);
    }

    bool open(const QString &path, QString *error) override
    {
        const QFileInfo info(path);
        QString reason;
        if (!info.exists())
            reason = QStringLiteral("il file non esiste");
        else if (!info.isFile())
            reason = QStringLiteral("non è un file");
        else if (!info.isReadable())
            reason = QStringLiteral("il file non si può leggere (permessi)");
        if (reason.isEmpty()) {
            m_mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
            if (!m_mdb)
                reason = QStringLiteral("non è un archivio Access (Jet) leggibile");
        }
        // A Jet file is made of whole pages: a shorter last page is a file
        // cut short (a copy that did not finish).
        if (reason.isEmpty() && (m_mdb->fmt->pg_size <= 0 || info.size() % m_mdb->fmt->pg_size != 0))
            reason = QStringLiteral("il file è troncato (la sua lunghezza non è un multiplo delle pagine di %1 byte)")
                         .arg(m_mdb->fmt->pg_size);
        if (reason.isEmpty()) {
            mdb_set_bind_size(m_mdb, kTextBuffer);
            if (!mdb_read_catalog(m_mdb, MDB_TABLE))
                reason = QStringLiteral("l'elenco delle tabelle non si può leggere (file danneggiato o troncato)");
        }
        if (!reason.isEmpty()) {
            if (m_mdb)
                mdb_close(m_mdb);
            m_mdb = nullptr;
            if (error)
                *error = reason;
            return false;
        }
        return true;
    }

    QStringList tables() const override
    {
        QStringList names;
        if (!m_mdb || !m_mdb->catalog)
            return names;
        for (guint i = 0; i < m_mdb->num_catalog; ++i) {
            auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            if (entry->object_type == MDB_TABLE && !mdb_is_system_table(entry))
                names.append(QString::fromUtf8(entry->object_name));
        }
        return names;
    }

    bool describe(const QString &table, JetTable *definition, QString *error) override
    {
        Table t(*this, table, error);
        if (!t)
            return false;
        definition->name = table;
        definition->rowCount = t->num_rows;
        definition->columns.clear();
        for (guint c = 0; c < t->num_cols; ++c) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(t->columns, c));
            JetColumn column;
            column.name = QString::fromUtf8(col->name);
            column.type = typeOf(col->col_type);
            column.typeName = QString::fromUtf8(mdb_get_colbacktype_string(col));
            // The definition gives a Text column's size in bytes: one per
            // character in Jet 3, two (UCS-2) from Jet 4 on.
            if (column.type == JetType::Text)
                column.size = IS_JET3(m_mdb) ? col->col_size : col->col_size / 2;
            definition->columns.append(column);
        }
        return true;
    }

    bool readRows(const QString &table, const RowSink &sink, QString *error) override
    {
        Table t(*this, table, error);
        if (!t)
            return false;
        const guint columns = t->num_cols;
        JetRow row;
        row.reserve(int(columns));
        mdb_rewind_table(t.get());
        qint64 read = 0;
        while (mdb_fetch_row(t.get())) {
            row.clear();
            for (guint c = 0; c < columns; ++c)
                row.append(value(static_cast<MdbColumn *>(g_ptr_array_index(t->columns, c))));
            ++read;
            if (!sink(row))
                return true;
        }
        // The library ends the walk, without telling why, at the first page
        // it cannot read: the count the definition records tells a walk that
        // stopped short.
        if (read != qint64(t->num_rows)) {
            if (error)
                *error = QStringLiteral("la tabella %1 registra %2 righe, ma se ne leggono solo %3 "
                                        "(file danneggiato o troncato)")
                             .arg(table)
                             .arg(t->num_rows)
                             .arg(read);
            return false;
        }
        return true;
    }

private:
    // One table definition with its columns, freed with the scope.
    class Table {
    public:
        Table(MdbToolsReader &reader, const QString &name, QString *error)
        {
            MdbCatalogEntry *entry = reader.entry(name);
            if (!entry) {
                if (error)
                    *error = QStringLiteral("la tabella %1 non esiste").arg(name);
                return;
            }
            m_table = mdb_read_table(entry);
            if (m_table && !mdb_read_columns(m_table)) {
                mdb_free_tabledef(m_table);
                m_table = nullptr;
            }
            if (!m_table && error)
                *error =
                    QStringLiteral("la definizione della tabella %1 non si può leggere (file danneggiato)").arg(name);
        }
        ~Table()
        {
            if (m_table)
                mdb_free_tabledef(m_table);
        }
        Table(const Table &) = delete;
        Table &operator=(const Table &) = delete;
        explicit operator bool() const { return m_table != nullptr; }
        MdbTableDef *operator->() const { return m_table; }
        MdbTableDef *get() const { return m_table; }

    private:
        MdbTableDef *m_table = nullptr;
    };

    MdbCatalogEntry *entry(const QString &name) const
    {
        if (!m_mdb || !m_mdb->catalog)
            return nullptr;
        const QByteArray wanted = name.toUtf8();
        for (guint i = 0; i < m_mdb->num_catalog; ++i) {
            auto *e = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            if (e->object_type == MDB_TABLE && wanted == e->object_name)
                return e;
        }
        return nullptr;
    }

    // The value of one column of the row just fetched: the library leaves
    // where it lies in the page buffer (start and length; a length of 0 for
    // Null, and for an empty text too).
    QVariant value(const MdbColumn *col) const
    {
        unsigned char *page = m_mdb->pg_buf;
        const int start = col->cur_value_start;
        const int length = col->cur_value_len;
        // A yes/no column keeps its value in the row's null mask: the
        // library leaves 0 there for yes.
        if (col->col_type == MDB_BOOL)
            return int(length == 0 ? 1 : 0);
        if (length == 0)
            return {};
        switch (col->col_type) {
        case MDB_LONGINT: return int(mdb_get_int32(page, start));
        case MDB_INT: return int(mdb_get_int16(page, start));
        case MDB_BYTE: return int(page[start]);
        case MDB_DOUBLE: return mdb_get_double(page, start);
        case MDB_FLOAT: return double(mdb_get_single(page, start));
        case MDB_DATETIME: return dateValue(mdb_get_double(page, start));
        case MDB_MONEY:
        case MDB_TEXT:
        case MDB_MEMO: {
            char *text = mdb_col_to_string(m_mdb, page, start, col->col_type, length);
            if (!text)
                return QVariant::fromValue(UnreadableValue{QStringLiteral("valore non leggibile")});
            const size_t bytes = std::strlen(text);
            QVariant result;
            // The library cuts a text at its buffer's end (less a few bytes
            // when the cut falls inside a character).
            if (bytes + 8 >= kTextBuffer)
                result = QVariant::fromValue(
                    UnreadableValue{QStringLiteral("testo più lungo di %1 byte, non letto per intero").arg(bytes)});
            else if (col->col_type == MDB_MONEY)
                result = QString::fromLatin1(text).toDouble();
            else
                result = QString::fromUtf8(text, qsizetype(bytes));
            g_free(text);
            return result;
        }
        default:
            return QVariant::fromValue(UnreadableValue{
                QStringLiteral("tipo %1 non letto").arg(QString::fromUtf8(mdb_get_colbacktype_string(col)))});
        }
    }

    MdbHandle *m_mdb = nullptr;
};

} // namespace

std::unique_ptr<JetReader> makeJetReader()
{
    return std::make_unique<MdbToolsReader>();
}

bool isJetFileName(const QString &path)
{
    return path.endsWith(QStringLiteral(".mdb"), Qt::CaseInsensitive);
}

} // namespace brevano::legacy
