// The translation catalogues against the code: lupdate, run as scripts/update-translations runs it
// but into a copy, must find nothing new, and every text must be translated in a form that works
// where it is shown (placeholders, mnemonics, shortcuts).
#include <QtTest>

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

// Reads translation catalogues into lists of messages and holds each one against the code and
// against its own source texts. The test runs once per catalogue file: it lets the update script
// work on a copy, then compares the committed list with the fresh one in both directions. After
// that it checks the committed translations one by one. Faults are gathered in one list and
// reported together at the end, so a single run shows everything to be mended.
struct Message {
    QString context;
    QString source;
    QString translation;
    QString type;

    // Line breaks in the source become a visible \n, so that each fault stays on one line of the
    // joined report.
    QString Name() const { return context + QStringLiteral(" / ") + QString(source).replace(QLatin1Char('\n'), QStringLiteral("\\n")); }
};

// A file that cannot be opened gives an empty list, and an XML error ends the loop with the
// messages read so far, since atEnd() is then true.
QList<Message> ReadCatalogue(QString const& path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A context's name comes before its messages, so it is kept and given to each message that
        // follows. The message is appended when its element starts; its source and translation
        // then fill the last entry.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            messages.append(Message { context, {}, {}, {} });
        else if (xml.name() == QLatin1String("source") && !messages.isEmpty())
            messages.last().source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation") && !messages.isEmpty()) {
            // The attributes must be taken first: readElementText() moves the reader on to the end
            // tag, where they are gone.
            messages.last().type = xml.attributes().value(QLatin1String("type")).toString();
            messages.last().translation = xml.readElementText();
        }
    }
    return messages;
}

// Sorted and without duplicates, so a translation may reorder or repeat them: "%2 of %1, %2" gives
// %1 and %2, the same as "%1 %2".
QStringList Placeholders(QString const& text)
{
    static QRegularExpression const placeholder(QStringLiteral("%[1-9]"));
    QStringList found;
    for (auto const& match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    found.removeDuplicates();
    return found;
}

// Single ampersands mark a mnemonic; "&&" is an ampersand shown.
int Mnemonics(QString const& text)
{
    // Pairs go first, on a copy because remove() works in place: "A && &B" leaves one ampersand
    // and counts 1.
    return static_cast<int>(QString(text).remove(QStringLiteral("&&")).count(QLatin1Char('&')));
}

// The result keeps the tab: "Open\tCtrl+O" gives "\tCtrl+O". Without a tab it is empty, so two
// texts without shortcuts compare equal.
QString ShortcutOf(QString const& text)
{
    qsizetype const tab = text.indexOf(QLatin1Char('\t'));
    return tab < 0 ? QString() : text.mid(tab);
}

// The range takes in CJK punctuation such as U+3002 besides the characters; curly quotes (U+201C)
// lie below it and may stand in English.
bool HasChinese(QString const& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x3000 && c.unicode() <= 0x9FFF; });
}

}

class CatalogueTest : public QObject {
    Q_OBJECT

private slots:
    void catalogues_data()
    {
        QTest::addColumn<QString>("catalogue");
        QDir const folder(QStringLiteral(TARVIK_SOURCE_DIR "/res/translations"));
        QStringList const files = folder.entryList({ QStringLiteral("tarvik_*.ts") }, QDir::Files);
        // A wrong folder would give an empty list, so one known catalogue is required before the
        // rows are made.
        QVERIFY(files.contains(QStringLiteral("tarvik_en.ts")));
        for (auto const& file : files)
            QTest::newRow(qPrintable(file)) << folder.filePath(file);
    }

    void catalogues()
    {
        QFETCH(QString, catalogue);
        QTemporaryDir work;
        QString const copy = work.filePath(QFileInfo(catalogue).fileName());
        QVERIFY(QFile::copy(catalogue, copy));
        QProcess lupdate;
        // The process gets exactly this environment, so it starts from the system's and keeps PATH
        // and the rest.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LUPDATE"), QStringLiteral(TARVIK_LUPDATE));
        lupdate.setProcessEnvironment(environment);
        lupdate.start(QStringLiteral(TARVIK_SOURCE_DIR "/scripts/update-translations"), { copy });
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
            lupdate.readAllStandardError().constData());

        QStringList faults;
        QList<Message> const committed = ReadCatalogue(catalogue);
        QList<Message> const fresh = ReadCatalogue(copy);
        // With both lists empty no loop below would find a fault, and the test would pass without
        // checking anything.
        QVERIFY(!committed.isEmpty());
        // Context and source together identify a message: the same source in two contexts is two
        // messages.
        auto const contains = [](QList<Message> const& in, Message const& message) {
            return std::any_of(in.begin(), in.end(), [&](Message const& m) {
                return m.context == message.context && m.source == message.source;
            });
        };
        for (auto const& message : fresh) {
            if (!contains(committed, message))
                faults.append(QStringLiteral("in the code, not in the catalogue: ") + message.Name());
        }
        for (auto const& message : committed) {
            if (!contains(fresh, message))
                faults.append(QStringLiteral("in the catalogue, no longer in the code: ") + message.Name());
        }
        // Added before the translations are checked, so the hint appears only when the two lists
        // differ.
        if (!faults.isEmpty())
            faults.append(QStringLiteral("(run scripts/update-translations and translate what it adds)"));

        // Only English is searched for Chinese characters; Japanese, for one, uses the same range.
        bool const english = QFileInfo(catalogue).fileName() == QLatin1String("tarvik_en.ts");
        for (auto const& message : committed) {
            QString const& translation = message.translation;
            // A finished entry has no type attribute; one marked unfinished is reported under that
            // word. This chain gives at most one fault per message, while the three comparisons
            // after it run for every message.
            if (!message.type.isEmpty())
                faults.append(message.type + QStringLiteral(": ") + message.Name());
            else if (translation.isEmpty() || translation == message.source)
                faults.append(QStringLiteral("not translated: ") + message.Name());
            else if (english && HasChinese(translation))
                faults.append(QStringLiteral("Chinese left in the English: ") + message.Name());
            if (Placeholders(translation) != Placeholders(message.source))
                faults.append(QStringLiteral("placeholders differ: ") + message.Name());
            if (Mnemonics(translation) != Mnemonics(message.source))
                faults.append(QStringLiteral("mnemonic lost or added: ") + message.Name());
            if (ShortcutOf(translation) != ShortcutOf(message.source))
                faults.append(QStringLiteral("shortcut differs: ") + message.Name());
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_GUILESS_MAIN(CatalogueTest)
#include "CatalogueTest.moc"
