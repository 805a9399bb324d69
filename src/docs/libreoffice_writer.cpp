#include "docs/libreoffice_writer.h"

#include "core/errors.h"
#include "core/files.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/XTopWindow2.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyAttribute.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertyContainer.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/NoSuchElementException.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XDocumentInsertable.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XDocumentIndexesSupplier.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextViewCursor.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <com/sun/star/util/XRefreshable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <cerrno>
#include <optional>
#include <signal.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

namespace tv::docs {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

namespace {

rtl::OUString ou(const QString& s) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(s.utf16()), s.size());
}

QString qs(const rtl::OUString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getStr()), s.getLength());
}

rtl::OUString fileUrl(const QString& path) {
    return ou(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

css::beans::PropertyValue property(const char* name, const css::uno::Any& value) {
    css::beans::PropertyValue p;
    p.Name = rtl::OUString::createFromAscii(name);
    p.Value = value;
    return p;
}

Sequence<css::beans::PropertyValue>
properties(std::initializer_list<css::beans::PropertyValue> list) {
    Sequence<css::beans::PropertyValue> seq(static_cast<sal_Int32>(list.size()));
    css::beans::PropertyValue* out = seq.getArray();
    for (const auto& p : list)
        *out++ = p;
    return seq;
}

// The public SDK headers have no up-cast between references; the interfaces derive in C++.
template <class T> Reference<css::text::XTextRange> asRange(const Reference<T>& r) {
    return Reference<css::text::XTextRange>(r.get());
}

const char* filterName(StoreFormat format) {
    switch (format) {
    case StoreFormat::Odt:
        return "writer8";
    case StoreFormat::Docx:
        return "MS Word 2007 XML";
    case StoreFormat::Pdf:
        return "writer_pdf_Export";
    }
    return "writer8";
}

// The name of the document property that names the program that made the document.
const char* const kGeneratorProperty = "Program";

Reference<css::document::XDocumentProperties>
documentProperties(const Reference<css::frame::XModel>& document) {
    Reference<css::document::XDocumentPropertiesSupplier> supplier(document, UNO_QUERY_THROW);
    return supplier->getDocumentProperties();
}

// The kind of the office's exception being handled, in Polish: the office's own message names its
// internals (its source files, its error codes), which tell the designer nothing.
QString officeReason() {
    try {
        throw;
    } catch (const css::lang::DisposedException&) {
        return QStringLiteral("edytor tekstu LibreOffice przestał działać");
    } catch (const css::uno::RuntimeException&) {
        return QStringLiteral("edytor tekstu LibreOffice przestał odpowiadać");
    } catch (...) {
        return QStringLiteral("edytor tekstu LibreOffice nie wykonał operacji");
    }
}

// Runs `action`, which calls the office, and hands back what it returns. An exception of the
// office comes out as a DesignError "<context>: <reason>.", the reason in Polish; the program's
// own errors pass unchanged.
template <class Action>
decltype(auto) unoCall(Action&& action,
                       const QString& context = QStringLiteral("Błąd edytora tekstu")) {
    try {
        return std::forward<Action>(action)();
    } catch (const css::uno::Exception&) {
        throw DesignError(QStringLiteral("%1: %2.").arg(context, officeReason()));
    }
}

// Runs `action`, which calls the office; false when the office answered with an exception.
template <class Action> bool unoSucceeds(Action&& action) {
    try {
        std::forward<Action>(action)();
        return true;
    } catch (const css::uno::Exception&) {
        return false;
    }
}

// The local UNO environment of the process, made once. The bootstrap variable gives it the
// office's whole type library, without which a remote call cannot be mapped.
Reference<css::uno::XComponentContext> localContext() {
    static Reference<css::uno::XComponentContext> context = [] {
        rtl::Bootstrap::set(
            rtl::OUString::createFromAscii("URE_BOOTSTRAP"),
            rtl::OUString::createFromAscii("file:///usr/lib/libreoffice/program/fundamentalrc"));
        return cppu::defaultBootstrap_InitialComponentContext();
    }();
    return context;
}

// How long an office that ended at its start is given to answer through an office it handed
// the pipe to, and how long an office is given to end after it was told to.
constexpr int kAnswerAfterEndMs = 3000;
constexpr int kEndTimeoutMs = 15000;

// Whether the office started as `pid` still runs: the process exists, has not ended as a zombie
// that nobody reaped (the office is started detached, so its parent is not this program), and is
// still the office that listens on `pipe` (not another program that got the number since).
bool officeRunning(qint64 pid, const QString& pipe) {
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    // "pid (name) state ...": the name may hold blanks and brackets, the state follows the last.
    const qsizetype close = line.lastIndexOf(')');
    if (close >= 0 && close + 2 < line.size() && line.at(close + 2) == 'Z')
        return false;
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    return !cmdline.open(QIODevice::ReadOnly) ||
           cmdline.readAll().contains("name=" + pipe.toUtf8() + ";");
}

bool waitForEnd(qint64 pid, const QString& pipe, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    while (officeRunning(pid, pipe)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

struct LibreOfficeWriter::Uno {
    Reference<css::uno::XComponentContext> remote;
    Reference<css::frame::XDesktop2> desktop;
    Reference<css::frame::XModel> document;
    // The bookmarks of the document, asked for once per document: every call crosses the pipe.
    Reference<css::container::XNameAccess> bookmarks;
    // The selection, kept as a cursor of the document's text: moving and typing through it
    // needs no screen layout. The view's own cursor follows it when the document is shown.
    Reference<css::text::XTextCursor> selection;
    Reference<css::text::XText> selectionText; // the text the selection lies in
    bool locked = false;
    // The office this object started (0: none, or one that was already running).
    qint64 startedPid = 0;

    void forgetDocument() {
        selection.clear();
        selectionText.clear();
        bookmarks.clear();
        locked = false;
        document.clear();
    }

    void forgetOffice() {
        forgetDocument();
        desktop.clear();
        remote.clear();
    }

    // Reaches the office listening on the settings' pipe, or starts one and waits for it.
    void reach(const OfficeSettings& settings);

    // Whether the office reached answers: one closed since answers with an exception.
    bool answers() const {
        return desktop.is() && unoSucceeds([this] { desktop->getCurrentFrame(); });
    }

    Reference<css::text::XTextViewCursor> viewCursor() const {
        if (!document.is())
            throw DesignError(QStringLiteral("Nie utworzono dokumentu w edytorze tekstu."));
        Reference<css::text::XTextViewCursorSupplier> supplier(document->getCurrentController(),
                                                               UNO_QUERY_THROW);
        return supplier->getViewCursor();
    }
};

void LibreOfficeWriter::Uno::reach(const OfficeSettings& settings) {
    const Reference<css::uno::XComponentContext> local = localContext();
    const Reference<css::bridge::XUnoUrlResolver> resolver =
        css::bridge::UnoUrlResolver::create(local);
    const rtl::OUString url = ou(
        QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(settings.pipeName));
    const auto resolve = [&]() -> bool {
        try {
            remote.set(resolver->resolve(url), UNO_QUERY_THROW);
            return true;
        } catch (const css::connection::NoConnectException&) {
            return false;
        }
    };
    if (!resolve()) {
        if (!settings.startOffice)
            throw DesignError(
                QStringLiteral("Edytor tekstu LibreOffice nie nasłuchuje na potoku \"%1\".")
                    .arg(settings.pipeName));
        QStringList args{QStringLiteral("--nologo"),
                         QStringLiteral("--norestore"),
                         QStringLiteral("--nodefault"),
                         QStringLiteral("--nolockcheck"),
                         settings.headless ? QStringLiteral("--headless")
                                           : QStringLiteral("--invisible"),
                         QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext")
                             .arg(settings.pipeName)};
        if (!settings.profileDir.isEmpty())
            args << QStringLiteral("-env:UserInstallation=%1")
                        .arg(QUrl::fromLocalFile(QDir(settings.profileDir).absolutePath())
                                 .toString(QUrl::FullyEncoded));
        qint64 pid = 0;
        if (!QFileInfo(settings.soffice).isExecutable() ||
            !QProcess::startDetached(settings.soffice, args, QString(), &pid))
            throw DesignError(
                QStringLiteral("Nie można uruchomić edytora tekstu LibreOffice (\"%1\"). "
                               "Proszę zainstalować pakiet libreoffice-writer.")
                    .arg(settings.soffice));
        startedPid = pid;
        QDeadlineTimer deadline(settings.startTimeoutMs);
        // An office that hands the pipe to one already running on the same profile ends at
        // once, and that one answers soon after; an office that ends otherwise failed to
        // start, and is reported a short while after it ended, not at the time limit.
        std::optional<QDeadlineTimer> afterEnd;
        while (!resolve()) {
            if (!afterEnd && !officeRunning(pid, settings.pipeName))
                afterEnd = QDeadlineTimer(kAnswerAfterEndMs);
            if (afterEnd && afterEnd->hasExpired())
                throw DesignError(
                    QStringLiteral("Edytor tekstu LibreOffice zakończył działanie zaraz po "
                                   "uruchomieniu (\"%1\"). Proszę sprawdzić instalację "
                                   "pakietu libreoffice-writer i wolne miejsce na dysku.")
                        .arg(settings.soffice));
            if (deadline.hasExpired())
                throw DesignError(
                    QStringLiteral("Edytor tekstu LibreOffice nie odpowiada (potok \"%1\").")
                        .arg(settings.pipeName));
            QThread::msleep(100);
        }
    }
    desktop = css::frame::Desktop::create(remote);
}

LibreOfficeWriter::LibreOfficeWriter(OfficeSettings settings)
    : uno_(std::make_unique<Uno>()), settings_(std::move(settings)) {}

LibreOfficeWriter::~LibreOfficeWriter() = default;

void LibreOfficeWriter::connect() {
    if (uno_->desktop.is()) {
        if (uno_->answers())
            return;
        uno_->forgetOffice();
    }
    unoCall([&] {
        try {
            uno_->reach(settings_);
        } catch (const css::uno::Exception&) {
            uno_->forgetOffice();
            throw;
        }
    });
}

void LibreOfficeWriter::createDocumentFromTemplate(const QString& path, bool visible) {
    if (!QFileInfo(path).isFile())
        throw DesignError(QStringLiteral("Nie znaleziono szablonu dokumentu \"%1\".").arg(path));
    const auto load = [&] {
        connect();
        const Reference<css::lang::XComponent> component = uno_->desktop->loadComponentFromURL(
            fileUrl(path), rtl::OUString::createFromAscii("_blank"), 0,
            properties({property("AsTemplate", css::uno::Any(true)),
                        property("Hidden", css::uno::Any(!visible))}));
        uno_->document.set(component, UNO_QUERY);
        if (!uno_->document.is())
            throw DesignError(
                QStringLiteral("Edytor tekstu nie otworzył szablonu \"%1\".").arg(path));
        uno_->selection.clear();
        uno_->selectionText.clear();
        uno_->bookmarks.clear();
        // A hidden document is not laid out again after each change until it is shown.
        uno_->locked = !visible;
        if (uno_->locked)
            uno_->document->lockControllers();
    };
    unoCall([&] {
        try {
            load();
        } catch (const css::uno::RuntimeException&) {
            // The office went away since the last run (or its bridge broke): reach it once more.
            uno_->forgetOffice();
            load();
        }
    });
}

QStringList LibreOfficeWriter::bookmarkNames() {
    return unoCall([&] {
        Reference<css::text::XBookmarksSupplier> supplier(uno_->document, UNO_QUERY_THROW);
        const Sequence<rtl::OUString> names = supplier->getBookmarks()->getElementNames();
        QStringList out;
        for (sal_Int32 i = 0; i < names.getLength(); ++i)
            out << qs(names[i]);
        return out;
    });
}

void LibreOfficeWriter::goToBookmark(const QString& name) {
    unoCall([&] {
        if (!uno_->bookmarks.is()) {
            Reference<css::text::XBookmarksSupplier> supplier(uno_->document, UNO_QUERY_THROW);
            uno_->bookmarks = supplier->getBookmarks();
        }
        Reference<css::text::XTextContent> bookmark;
        try {
            bookmark.set(uno_->bookmarks->getByName(ou(name)), UNO_QUERY_THROW);
        } catch (const css::container::NoSuchElementException&) {
            throw DesignError(QStringLiteral("Dokument nie zawiera zakładki \"%1\".").arg(name));
        }
        const Reference<css::text::XTextRange> anchor = bookmark->getAnchor();
        // A bookmark in a table cell belongs to the cell's text, not to the body.
        uno_->selectionText = anchor->getText();
        uno_->selection = uno_->selectionText->createTextCursorByRange(anchor);
    });
}

void LibreOfficeWriter::typeAtSelection(const QString& text) {
    if (text.isEmpty())
        return;
    if (!uno_->selection.is())
        throw DesignError(QStringLiteral("Nie wskazano miejsca w dokumencie."));
    unoCall([&] {
        const Reference<css::text::XTextCursor>& cursor = uno_->selection;
        uno_->selectionText->insertString(asRange(cursor), ou(text), true);
        cursor->collapseToEnd();
    });
}

void LibreOfficeWriter::typeWarningAtSelection(const QString& text) {
    if (text.isEmpty())
        return;
    typeAtSelection(text);
    unoCall([&] {
        // The text just typed is selected back, character by character (a paragraph break is
        // one), and made bold and red; what follows keeps the formats of the place.
        const Reference<css::text::XTextCursor>& cursor = uno_->selection;
        cursor->goLeft(static_cast<sal_Int16>(text.size()), true);
        Reference<css::beans::XPropertySet> format(cursor, UNO_QUERY_THROW);
        format->setPropertyValue(rtl::OUString::createFromAscii("CharWeight"),
                                 css::uno::Any(css::awt::FontWeight::BOLD));
        format->setPropertyValue(rtl::OUString::createFromAscii("CharColor"),
                                 css::uno::Any(sal_Int32(0xC00000)));
        cursor->collapseToEnd();
    });
}

void LibreOfficeWriter::insertDocument(const QString& path) {
    if (!QFileInfo(path).isFile())
        throw DesignError(
            QStringLiteral("Nie znaleziono pliku \"%1\" do wstawienia w dokumencie.").arg(path));
    if (!uno_->selection.is())
        throw DesignError(QStringLiteral("Nie wskazano miejsca w dokumencie."));
    unoCall(
        [&] {
            Reference<css::document::XDocumentInsertable> insertable(uno_->selection,
                                                                     UNO_QUERY_THROW);
            // The office's own RTF import, named so that the file's type is not guessed.
            Sequence<css::beans::PropertyValue> options;
            if (path.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
                options = properties(
                    {property("FilterName",
                              css::uno::Any(rtl::OUString::createFromAscii("Rich Text Format")))});
            insertable->insertDocumentFromURL(fileUrl(path), options);
        },
        QStringLiteral("Nie można wstawić pliku \"%1\" do dokumentu").arg(path));
}

void LibreOfficeWriter::removeSection(const QString& name) {
    unoCall([&] {
        goToBookmark(name);
        Reference<css::text::XTextContent> bookmark(uno_->bookmarks->getByName(ou(name)),
                                                    UNO_QUERY_THROW);
        const Reference<css::text::XTextRange> anchor = bookmark->getAnchor();
        const Reference<css::text::XText> text = uno_->selectionText;
        // From the start of the first paragraph to the start of the paragraph after the last.
        Reference<css::text::XParagraphCursor> cursor(
            text->createTextCursorByRange(anchor->getStart()), UNO_QUERY_THROW);
        cursor->gotoStartOfParagraph(false);
        cursor->gotoRange(anchor->getEnd(), true);
        cursor->gotoEndOfParagraph(true);
        cursor->goRight(1, true);
        text->removeTextContent(bookmark);
        cursor->setString(rtl::OUString());
        uno_->selection.clear();
        uno_->selectionText.clear();
    });
}

void LibreOfficeWriter::updateIndexes() {
    unoCall([&] {
        Reference<css::text::XDocumentIndexesSupplier> supplier(uno_->document, UNO_QUERY_THROW);
        const Reference<css::container::XIndexAccess> indexes = supplier->getDocumentIndexes();
        // Refreshing an index builds its entries and page numbers again.
        for (sal_Int32 i = 0; i < indexes->getCount(); ++i)
            Reference<css::util::XRefreshable>(indexes->getByIndex(i), UNO_QUERY_THROW)->refresh();
    });
}

void LibreOfficeWriter::showMaximized() {
    if (!uno_->document.is())
        return;
    unoCall([&] {
        if (uno_->locked) {
            uno_->document->unlockControllers();
            uno_->locked = false;
        }
        if (uno_->selection.is())
            uno_->viewCursor()->gotoRange(asRange(uno_->selection), false);
        const Reference<css::frame::XFrame> frame =
            uno_->document->getCurrentController()->getFrame();
        const Reference<css::awt::XWindow> window = frame->getContainerWindow();
        window->setVisible(true);
        Reference<css::awt::XTopWindow2> top(window, UNO_QUERY);
        if (top.is()) {
            top->setIsMaximized(true);
            top->toFront();
        }
        frame->activate();
    });
}

void LibreOfficeWriter::showPrintPreview() {
    if (!uno_->document.is())
        throw DesignError(QStringLiteral("Nie utworzono dokumentu w edytorze tekstu."));
    unoCall([&] {
        const Reference<css::frame::XDispatchHelper> helper =
            css::frame::DispatchHelper::create(uno_->remote);
        Reference<css::frame::XDispatchProvider> provider(
            uno_->document->getCurrentController()->getFrame(), UNO_QUERY_THROW);
        helper->executeDispatch(provider, rtl::OUString::createFromAscii(".uno:PrintPreview"),
                                rtl::OUString(), 0, Sequence<css::beans::PropertyValue>());
    });
}

// The office writes its own name as the generator of a stored file, so the program names itself
// in a user-defined property, which ODT and DOCX keep, and among the keywords, which a PDF keeps
// as well.
void LibreOfficeWriter::setGenerator(const QString& program) {
    if (!uno_->document.is())
        throw DesignError(QStringLiteral("Nie utworzono dokumentu w edytorze tekstu."));
    unoCall([&] {
        const Reference<css::document::XDocumentProperties> properties =
            documentProperties(uno_->document);
        Sequence<rtl::OUString> keywords = properties->getKeywords();
        bool named = false;
        for (sal_Int32 i = 0; i < keywords.getLength(); ++i)
            named = named || keywords[i] == ou(program);
        if (!named) {
            keywords.realloc(keywords.getLength() + 1);
            keywords.getArray()[keywords.getLength() - 1] = ou(program);
            properties->setKeywords(keywords);
        }
        const Reference<css::beans::XPropertyContainer> user =
            properties->getUserDefinedProperties();
        Reference<css::beans::XPropertySet> values(user, UNO_QUERY_THROW);
        const rtl::OUString name = rtl::OUString::createFromAscii(kGeneratorProperty);
        const css::uno::Any value(ou(program));
        if (values->getPropertySetInfo()->hasPropertyByName(name))
            values->setPropertyValue(name, value);
        else
            user->addProperty(name, css::beans::PropertyAttribute::REMOVABLE, value);
    });
}

namespace {

// The free space of the file system of `folder`, in bytes (-1 when unknown).
qint64 freeSpace(const QString& folder) {
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(folder).constData(), &fs) != 0)
        return -1;
    return static_cast<qint64>(fs.f_bavail) * static_cast<qint64>(fs.f_frsize);
}

// Below this much free space a store the office refused counts as refused for the lack of it.
constexpr qint64 kLittleSpace = 1024 * 1024;

} // namespace

void LibreOfficeWriter::store(const QString& path, StoreFormat format) {
    const auto failed = [&path](const QString& reason) {
        return DesignError(QStringLiteral("Nie można zapisać dokumentu \"%1\": %2.")
                               .arg(QDir::toNativeSeparators(path), reason));
    };
    if (!uno_->document.is())
        throw DesignError(QStringLiteral("Nie utworzono dokumentu w edytorze tekstu."));
    QString target;
    const QString refusal = saveTarget(path, target);
    if (!refusal.isEmpty())
        throw failed(refusal);
    const QFileInfo targetInfo(target);
    const QString folder = targetInfo.absolutePath();
    if (!QFileInfo(folder).isDir())
        throw failed(
            QFileInfo::exists(folder)
                ? QStringLiteral("\"%1\" nie jest folderem").arg(QDir::toNativeSeparators(folder))
                : QStringLiteral("folder \"%1\" nie istnieje")
                      .arg(QDir::toNativeSeparators(folder)));
    // The office stores into a folder of the program's own beside the output, with everything it
    // makes while storing (its lock file, its temporary files); the document goes onto the output
    // by a rename only once it is complete, and the folder goes with all it holds, whatever
    // happened. Such folders of runs killed midway, untouched for an hour, go first.
    const QDateTime hourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    for (const QFileInfo& left : QDir(folder).entryInfoList(
             {QStringLiteral(".torvaneski-zapis-??????")},
             QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        if (left.ownerId() == ::geteuid() && left.lastModified().toUTC() < hourAgo)
            QDir(left.filePath()).removeRecursively();
    errno = 0;
    QTemporaryDir scratch(folder + QStringLiteral("/.torvaneski-zapis-XXXXXX"));
    if (!scratch.isValid())
        throw failed(systemErrorText(errno));
    const QString temporary = scratch.filePath(targetInfo.fileName());
    const auto storeAs = [&](const QString& file) {
        Reference<css::frame::XStorable> storable(uno_->document, UNO_QUERY_THROW);
        storable->storeToURL(
            fileUrl(file),
            properties({property("FilterName",
                                 css::uno::Any(rtl::OUString::createFromAscii(filterName(format)))),
                        property("Overwrite", css::uno::Any(true))}));
    };
    if (!unoSucceeds([&] { storeAs(temporary); })) {
        // The office's own words name its internals: the reason is found out here.
        if (!uno_->answers()) {
            uno_->forgetOffice();
            throw failed(QStringLiteral("edytor tekstu LibreOffice przestał działać podczas "
                                        "zapisu"));
        }
        // The office names a full disk as any other failure to write; the free space tells,
        // against the size of the same document stored elsewhere.
        const qint64 free = freeSpace(folder);
        qint64 needed = kLittleSpace;
        QTemporaryDir elsewhere;
        if (elsewhere.isValid()) {
            const QString probe = elsewhere.filePath(targetInfo.fileName());
            if (unoSucceeds([&] { storeAs(probe); }))
                needed = QFileInfo(probe).size() + 64 * 1024;
        }
        if (free >= 0 && free < needed)
            throw failed(systemErrorText(ENOSPC));
        throw failed(QStringLiteral("edytor tekstu LibreOffice nie zapisał pliku"));
    }
    // What the office stored is checked and made lasting before it replaces anything.
    QFile stored(temporary);
    if (!stored.open(QIODevice::ReadWrite) || stored.size() == 0)
        throw failed(QStringLiteral("edytor tekstu LibreOffice nie zapisał pliku"));
    if (::fsync(stored.handle()) != 0)
        throw failed(systemErrorText(errno));
    if (targetInfo.isFile()) {
        if (const int error = takeModeAndOwner(stored.handle(), target); error != 0)
            throw failed(systemErrorText(error));
    }
    stored.close();
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) !=
        0)
        throw failed(systemErrorText(errno));
    syncFolder(folder);
}

void LibreOfficeWriter::closeDocument() {
    if (!uno_->document.is())
        return;
    // A document the office already closed needs nothing more.
    unoSucceeds([&] {
        Reference<css::util::XCloseable> closeable(uno_->document, UNO_QUERY);
        if (closeable.is())
            closeable->close(true);
    });
    uno_->forgetDocument();
}

void LibreOfficeWriter::terminateOffice() {
    closeDocument();
    const bool told = uno_->desktop.is();
    // The office ends while it answers; the bridge reports that as an error.
    if (told)
        unoSucceeds([&] { uno_->desktop->terminate(); });
    uno_->forgetOffice();
    // An office this object started and could not reach is ended by a signal. Either way the
    // office writes its profile while it ends: the profile's folder may go only after it.
    const qint64 pid = std::exchange(uno_->startedPid, 0);
    if (pid <= 0)
        return;
    if (!told && officeRunning(pid, settings_.pipeName))
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    if (!waitForEnd(pid, settings_.pipeName, kEndTimeoutMs)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
        waitForEnd(pid, settings_.pipeName, kEndTimeoutMs);
    }
}

} // namespace tv::docs
