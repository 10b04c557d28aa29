#pragma once

#include "platform/Outcome.h"
#include "platform/PlatformKind.h"
#include "platform/SystemTools.h"
#include "platform/TrashEntry.h"
#include "platform/TrashMove.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// The program's one door to the operating system. Everything that differs
// between macOS and Linux is behind this interface; nothing outside the
// platform layer asks which system runs.
//
// Thread safety: every member may be called from any thread. The tool table
// and the current instance are changed only by tests, between runs.
class Platform {
public:
    virtual ~Platform() = default;

    // The running system's flavour, created on first use.
    static Platform &current();
    // Replaces the current flavour (tests only); nullptr restores the
    // running system's.
    static void setCurrent(std::unique_ptr<Platform> platform);

    virtual QString name() const = 0;
    // Which system this flavour serves; chooses the catalogue and the texts
    // that name the system. Flavours are freedesktop.org systems unless they
    // say otherwise.
    virtual PlatformKind kind() const { return PlatformKind::Linux; }

    // Whether the window system presents a window-modal panel as a native
    // sheet attached to its window, and draws controls in the system's own
    // look (the Mac). Elsewhere the program draws such panels inside the
    // window over the dimmed screen, and its controls in its own style.
    virtual bool hasNativeSheets() const { return false; }

    const SystemTools &tools() const { return m_tools; }
    void setTools(SystemTools tools) { m_tools = std::move(tools); }

    // The user's home folder, absolute, without a trailing separator.
    QString homeDirectory() const;
    // The user's scratch folder; may end with a separator.
    virtual QString temporaryDirectory() const = 0;
    // The per-user Trash folder in the home directory.
    virtual QString homeTrashDirectory() const = 0;
    // How the home Trash folder keeps what is put in it.
    virtual TrashLayout homeTrashLayout() const = 0;
    // `path` with every symbolic link resolved (as far as the path exists),
    // "." and ".." and doubled separators removed and no trailing separator.
    // A ".." after a link leaves the link's target, as the kernel reads it.
    // A relative path is taken from the working folder. Empty when the path
    // has no such form: empty, holding a NUL, a loop of links, or passing
    // through a folder that may not be searched.
    virtual QString normalisedPath(const QString &path) const;

    // Moves the item at `path` itself (a link as a link) into the Trash,
    // where the user can restore it, and tells where it went. Never deletes:
    // on failure the item stays. `path` is a normalised path
    // (normalisedPath()): the item is reached along it without following any
    // link, so what moves is what a path check judged.
    virtual TrashMove moveToTrash(const QString &path) const = 0;
    // Empties the user's Trash.
    virtual Outcome emptyTrash() const = 0;
    // Removes from the Trash folder open as `folder` (at `path`, for
    // messages), kept the way `layout` says, exactly the `entries` a scan saw
    // in it, relative to that descriptor: each only while its name still
    // holds the same file (device and inode), with everything beneath it,
    // links removed as links, nothing removed on another file system; on a
    // freedesktop Trash each removed item takes its record and size-cache
    // line with it, and a record stays as long as its item does. The folder
    // stays, and whatever else it holds is never looked at. See
    // TrashEmptying for the counts; its failure carries the
    // "<path>: <reason>" of what stayed.
    TrashEmptying emptyTrashFolder(int folder, const QString &path, TrashLayout layout,
                                   const QList<TrashEntry> &entries) const;

    // Preferences that survive restarts. Dates are stored as date values.
    QVariant preference(const QString &key) const;
    void setPreference(const QString &key, const QVariant &value) const;

    // The folder that holds the cleanup log.
    virtual QString logDirectory() const = 0;

    // The program and arguments that run `command` (a fixed program and its
    // options) followed by `argument` as one word, with administrator rights
    // behind the system's password prompt.
    struct AdminInvocation {
        QString program;
        QStringList arguments;
    };
    virtual AdminInvocation adminInvocation(const QString &command,
                                            const QString &argument) const = 0;
    // The program and arguments that run `program` (an absolute path) with
    // exactly `arguments`, each reaching it as one word and none read by a
    // shell, with administrator rights. An empty program where the flavour
    // has no such runner (the default).
    virtual AdminInvocation adminToolInvocation(const QString &program,
                                                const QStringList &arguments) const;

    // Whether the system has a Full Disk Access grant at all.
    virtual bool hasFullDiskAccessConcept() const = 0;
    // Whether this process holds Full Disk Access (true where no such grant
    // exists). Probes afresh on every call.
    virtual bool probeFullDiskAccess() const = 0;
    // Opens the settings pane where Full Disk Access is granted.
    virtual void openFullDiskAccessSettings() const = 0;

    // Shows `path` selected in the file browser; a failure when no file
    // browser took it.
    virtual Outcome revealInFileBrowser(const QString &path) const = 0;
    // Opens an address (a file:// address opens a folder or file) with the
    // desktop's default handler; a failure when none could be started or
    // the handler reported one.
    virtual Outcome openAddress(const QString &address) const = 0;

protected:
    Platform() = default;

    // Runs an opener (open, xdg-open) with `arguments` and reports its exit
    // status. Openers hand the address to a handler and end at once; one that
    // is still running after a moment runs the handler itself in the
    // foreground, which means the address was taken: it is left running and
    // counts as success.
    static Outcome runOpener(const QString &program, const QStringList &arguments);

private:
    SystemTools m_tools;
};
