/*
 * Opens stored documents in a LibreOffice that is already listening on a named pipe and reads back
 * what the office itself sees in them: the text after bookmarks, a user-defined property, or the
 * whole document exported as flat OpenDocument XML. The private Uno part holds the pipe name, the
 * local UNO context and the remote desktop. reach connects on first use and caches the desktop for
 * every later call. withDocument loads a file hidden, passes its model to a callback and closes it
 * again, turning any UNO exception into a std::runtime_error that names the file. The helpers at
 * the top convert strings between Qt and UNO and build file URLs.
 */
#include "office_probe.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/bridge/UnoUrlResolver.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/document/XDocumentProperties.hpp>
#include <com/sun/star/document/XDocumentPropertiesSupplier.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/text/XBookmarksSupplier.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <rtl/bootstrap.hxx>

#include <stdexcept>
#include <string>

namespace tv::testing {

namespace css = com::sun::star;
using css::uno::Reference;
using css::uno::Sequence;
using css::uno::UNO_QUERY_THROW;

namespace {

// QString and rtl::OUString both hold UTF-16 code units, so the buffer is reinterpreted without
// re-encoding, and the length counts code units rather than characters.
rtl::OUString ou(const QString& s) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(s.utf16()), s.size());
}

// This is the reverse of ou, again a plain copy of UTF-16 code units.
QString qs(const rtl::OUString& s) {
    return QString(reinterpret_cast<const QChar*>(s.getStr()), s.getLength());
}

// The path is made absolute first, because QUrl::fromLocalFile on a relative path gives a relative
// URL that the office cannot load. FullyEncoded percent-encodes non-ASCII letters and spaces in
// the path.
rtl::OUString fileUrl(const QString& path) {
    return ou(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded));
}

// Load and store calls take their options as a sequence of named values; each caller here needs
// only one, such as Hidden or FilterName.
Sequence<css::beans::PropertyValue> oneProperty(const char* name, const css::uno::Any& value) {
    Sequence<css::beans::PropertyValue> seq(1);
    seq.getArray()[0].Name = rtl::OUString::createFromAscii(name);
    seq.getArray()[0].Value = value;
    return seq;
}

// All probe failures share one prefix, so a test's output shows that the reading side failed, not
// the writer under test.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("office probe: " + what);
}

} // namespace

// This keeps the UNO headers and references out of office_probe.h; the probe reaches them only
// through uno_.
struct OfficeProbe::Uno {
    QString pipe;
    // The local context lives as long as the probe: a context let go without being disposed
    // leaves its bridge behind unreachable.
    Reference<css::uno::XComponentContext> local;
    Reference<css::frame::XDesktop2> desktop;

    // Reaches the office once; the bootstrap variable gives the process the office's types.
    const Reference<css::frame::XDesktop2>& reach() {
        // Once a desktop is held, the connection is reused for every later document. If an earlier
        // attempt threw before desktop was set, the next call tries to connect again.
        if (desktop.is())
            return desktop;
        rtl::Bootstrap::set(
            rtl::OUString::createFromAscii("URE_BOOTSTRAP"),
            rtl::OUString::createFromAscii("file:///usr/lib/libreoffice/program/fundamentalrc"));
        // The bridge is created on this local context, so it is kept in local rather than dropped
        // when reach returns.
        local = cppu::defaultBootstrap_InitialComponentContext();
        // The resolver connects over the pipe by name. UNO_QUERY_THROW throws when the object at
        // the other end is not a component context, and withDocument turns that into fail.
        const Reference<css::uno::XComponentContext> remote(
            css::bridge::UnoUrlResolver::create(local)->resolve(
                ou(QStringLiteral("uno:pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe))),
            UNO_QUERY_THROW);
        // The desktop is created in the office's own context, so documents are loaded in the
        // office process, not in this one.
        desktop = css::frame::Desktop::create(remote);
        return desktop;
    }

    // Loads the document `path` hidden, hands it to `use` and closes it again.
    template <class Use> void withDocument(const QString& path, Use use) {
        // Only UNO exceptions are caught and rewritten; any other exception thrown by use passes
        // through unchanged.
        try {
            // The "_blank" target opens a new frame, and Hidden keeps the document off screen. The
            // query throws if what was loaded is not a document model.
            Reference<css::frame::XModel> document(
                reach()->loadComponentFromURL(fileUrl(path),
                                              rtl::OUString::createFromAscii("_blank"), 0,
                                              oneProperty("Hidden", css::uno::Any(true))),
                UNO_QUERY_THROW);
            use(document);
            // close(true) also hands ownership of the document over to the close, so it goes away
            // even if the document has listeners of its own.
            Reference<css::util::XCloseable>(document, UNO_QUERY_THROW)->close(true);
        } catch (const css::uno::Exception& e) {
            // The UNO message is converted to UTF-8 and placed after the path, so the failure
            // names the file it was about.
            fail(path.toStdString() + ": " +
                 rtl::OUStringToOString(e.Message, RTL_TEXTENCODING_UTF8).getStr());
        }
    }
};

// No connection is made here; the office is reached when a document is first read.
OfficeProbe::OfficeProbe(QString pipe) : uno_(std::make_unique<Uno>()) {
    uno_->pipe = std::move(pipe);
}

// This is defaulted here, where Uno is a complete type, because std::unique_ptr must see the full
// type to destroy it.
OfficeProbe::~OfficeProbe() = default;

// The result has one entry per requested name, in the same order, so callers can pair after[i]
// with names[i].
QStringList OfficeProbe::textAfterBookmarks(const QString& path, const QStringList& names) {
    QStringList out;
    uno_->withDocument(path, [&](const Reference<css::frame::XModel>& document) {
        Reference<css::text::XBookmarksSupplier> supplier(document, UNO_QUERY_THROW);
        const Reference<css::container::XNameAccess> bookmarks = supplier->getBookmarks();
        for (const QString& name : names) {
            if (!bookmarks->hasByName(ou(name))) {
                // An empty entry keeps the positions aligned for a bookmark the document lacks.
                out << QString();
                continue;
            }
            Reference<css::text::XTextContent> bookmark(bookmarks->getByName(ou(name)),
                                                        UNO_QUERY_THROW);
            const Reference<css::text::XTextRange> anchor = bookmark->getAnchor();
            // The cursor starts at the end of the bookmark's range, so the text of a bookmark that
            // spans a range is not included in what is read.
            Reference<css::text::XParagraphCursor> cursor(
                anchor->getText()->createTextCursorByRange(anchor->getEnd()), UNO_QUERY_THROW);
            // Passing true extends the selection, so getString returns everything from the
            // bookmark up to the end of its paragraph.
            cursor->gotoEndOfParagraph(true);
            out << qs(cursor->getString());
        }
    });
    return out;
}

// This returns an empty string both when the property is missing and when it is empty.
QString OfficeProbe::userProperty(const QString& path, const QString& name) {
    QString out;
    uno_->withDocument(path, [&](const Reference<css::frame::XModel>& document) {
        Reference<css::document::XDocumentPropertiesSupplier> supplier(document, UNO_QUERY_THROW);
        Reference<css::beans::XPropertySet> values(
            supplier->getDocumentProperties()->getUserDefinedProperties(), UNO_QUERY_THROW);
        if (values->getPropertySetInfo()->hasPropertyByName(ou(name))) {
            rtl::OUString value;
            // The >>= operator leaves value untouched when the property does not hold a string, so
            // out then stays empty.
            values->getPropertyValue(ou(name)) >>= value;
            out = qs(value);
        }
    });
    return out;
}

// The office stores the document with its flat XML filter into a temporary folder, and the file is
// read back before that folder is deleted when the method returns.
QByteArray OfficeProbe::flatXml(const QString& path) {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("dokument.fodt"));
    uno_->withDocument(path, [&](const Reference<css::frame::XModel>& document) {
        Reference<css::frame::XStorable>(document, UNO_QUERY_THROW)
            ->storeToURL(fileUrl(target),
                         oneProperty("FilterName", css::uno::Any(rtl::OUString::createFromAscii(
                                                       "OpenDocument Text Flat XML"))));
    });
    QFile file(target);
    // If the store produced no readable file, the call throws instead of returning empty bytes
    // that a parser would accept as an empty document.
    if (!file.open(QIODevice::ReadOnly))
        fail("cannot read " + target.toStdString());
    return file.readAll();
}

} // namespace tv::testing
