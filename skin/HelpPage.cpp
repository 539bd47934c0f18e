/*
 * Builds the help page as one self-contained HTML document. The style sheet and the page body are
 * kept as two raw string literals, and HelpPageHtml wraps them in the doctype, the head with its
 * character set and title, and the body tags. The body's navigation links jump to section ids
 * (start, library, reading, mouse, lists, theme, links, files and problems), so renaming an anchor
 * on one side means renaming it on the other. Pictures are addressed relatively, under images/ and
 * ../Data/, so they load only when the saved page sits one folder below the folder that holds
 * Data, with an images folder beside the page itself.
 */
#include "HelpPage.h"

namespace skin {

namespace {
// The CSS delimiter on the raw literal lets the style text hold quotes, backslashes and closing
// brackets without escapes, and the literal starts with a newline. The page relies on the classes
// defined here (wrap, lead, card, shot, bar, tiles, tile, zones, zone and note), so a class
// renamed here must be renamed in kBody as well. The navigation hover border #ffe6aa is the colour
// that the button hover look in Buttons.cpp uses for its border, QColor(255, 230, 170). Images
// inside .zone are shown at 32 × 32, which is the side of the cursor pictures, and .tile images at
// 58 × 80.
const char* const kStyle = R"CSS(
  :root { color-scheme: dark; }
  body { margin: 0; background: #10141d; color: #d9e1ee;
         font: 15px/1.55 "DejaVu Sans", "Liberation Sans", Arial, sans-serif; }
  header { background: linear-gradient(#272f40, #1a2030); border-bottom: 1px solid #0a0d13;
           padding: 22px 0 18px; }
  .wrap { max-width: 880px; margin: 0 auto; padding: 0 28px; }
  h1 { margin: 0; font-size: 28px; color: #fff; letter-spacing: .3px; }
  h1 span { color: #f5aa3e; }
  .lead { margin: 6px 0 0; color: #a9b6cc; }
  nav { margin-top: 14px; display: flex; flex-wrap: wrap; gap: 6px; }
  nav a { background: #2a3345; border: 1px solid #4a5772; border-radius: 6px; padding: 3px 10px;
          color: #dfe6f2; text-decoration: none; font-size: 13px; }
  nav a:hover { background: #f5aa3e; border-color: #ffe6aa; color: #1e1a16; }
  section { margin: 30px 0; }
  h2 { font-size: 21px; color: #fff; border-bottom: 2px solid #f5aa3e; padding-bottom: 4px;
       display: inline-block; margin: 0 0 12px; }
  h3 { font-size: 16px; color: #80b6f2; margin: 20px 0 6px; }
  p, li { color: #cfd8e6; }
  a { color: #80b6f2; }
  .card { background: #1a2130; border: 1px solid #2c3547; border-radius: 10px; padding: 14px 18px; }
  .shot { display: block; max-width: 100%; border: 1px solid #2c3547; border-radius: 8px;
          box-shadow: 0 6px 24px rgba(0,0,0,.45); margin: 8px 0 14px; }
  .bar { display: block; border-radius: 4px; margin: 10px 0; box-shadow: 0 3px 12px rgba(0,0,0,.4); }
  kbd { display: inline-block; min-width: 16px; text-align: center; padding: 1px 7px;
        background: #2a3345; border: 1px solid #4a5772; border-bottom-width: 3px;
        border-radius: 5px; color: #fff; font: 13px "DejaVu Sans Mono", monospace; }
  table { border-collapse: collapse; width: 100%; }
  td, th { padding: 7px 10px; border-bottom: 1px solid #2c3547; text-align: left;
           vertical-align: top; }
  th { color: #a9b6cc; font-weight: normal; font-size: 13px; text-transform: uppercase;
       letter-spacing: .6px; }
  td:first-child { white-space: nowrap; }
  .tiles { display: grid; grid-template-columns: repeat(auto-fill, minmax(190px, 1fr)); gap: 14px; }
  .tile { display: flex; gap: 12px; align-items: flex-start; }
  .tile img { width: 58px; height: 80px; border-radius: 3px; box-shadow: 0 3px 10px rgba(0,0,0,.5); }
  .tile b { color: #fff; }
  .tile p { margin: 2px 0 0; font-size: 13.5px; }
  .zones { display: flex; border: 1px solid #3a4660; border-radius: 10px; overflow: hidden;
           background: #f4f1ea; color: #1d2230; min-height: 210px; }
  .zone { flex: 1; padding: 16px 14px; text-align: center; border-right: 2px dashed #b9b2a3; }
  .zone:last-child { border-right: 0; }
  .zone b { display: block; font-size: 16px; margin: 8px 0 4px; color: #11151f; }
  .zone p { color: #3a4050; margin: 0; font-size: 13.5px; }
  .zone img { width: 32px; height: 32px; }
  .note { border-left: 3px solid #80b6f2; padding: 6px 12px; background: #161c29; color: #b9c5d8;
          border-radius: 0 6px 6px 0; }
  code { color: #ffd27a; font: 13px "DejaVu Sans Mono", monospace; }
  footer { color: #6f7c94; font-size: 12.5px; padding: 20px 0 40px; }
)CSS";

// The body uses HTML entities such as &rarr;, &larr;, &uarr;, &darr;, &nbsp; and &hellip; for key
// names and punctuation, so it renders the same however the text is stored. The three zone
// pictures name the cursor files listed in kCursorPictures, laid out in screen order: cursor200 on
// the left third, cursor202 in the middle and cursor201 on the right. Renaming a cursor path in
// CursorHotspots.h breaks these images unless the same path is changed here. The tile pictures
// point at cover images under ../Data/, and the three screenshots at images/library.png,
// images/library-bar.png and images/reader-bar.png.
const char* const kBody = R"HTML(
<header><div class="wrap">
  <h1>Quillzen <span>CBR Reader</span></h1>
  <p class="lead">Keep your comics on shelves, open one with a click and read it a page or a
  two-page spread at a time.</p>
  <nav>
    <a href="#start">Getting started</a><a href="#library">The library</a>
    <a href="#reading">Reading</a><a href="#mouse">Mouse and keys</a>
    <a href="#lists">Editing your lists</a><a href="#theme">The theme</a>
    <a href="#links">Links and this pane</a><a href="#files">Where things are kept</a>
    <a href="#problems">Reporting a problem</a>
  </nav>
</div></header>

<div class="wrap">

<section id="start">
  <h2>Getting started</h2>
  <p>A comic book for this reader is an archive whose pictures are its pages: a RAR archive,
  usually named <code>.cbr</code> or <code>.rar</code>, a ZIP archive named <code>.cbz</code>,
  a 7z archive named <code>.cb7</code> or a tar archive named <code>.cbt</code>; the reader
  tells them apart by their contents, whatever the name. Every picture
  whose name ends in <code>.jpg</code>, <code>.jpeg</code>, <code>.jpe</code>,
  <code>.png</code>, <code>.webp</code>, <code>.gif</code> (its first frame), <code>.bmp</code>,
  <code>.avif</code> or <code>.jxl</code> (JPEG XL) is a page, in any letter case. Pages are read in the order of their names,
  with numbers counted as numbers: <code>2.jpg</code> comes before <code>10.jpg</code>, and
  pages in folders follow their folders' names.</p>
  <div class="card"><ul>
    <li><b>Open</b> on the library's top bar lets you pick a <code>.cbr</code>,
      <code>.cbz</code>, <code>.cb7</code>, <code>.cbt</code> or <code>.rar</code> file.</li>
    <li>Drop a single comic file onto the window while the library is showing.</li>
    <li>Open the file with <b>Quillzen CBR Reader</b> from your file manager, or start
      <code>quillzen</code> with its path: <code>quillzen "Issue 1.cbz"</code>. When the reader
      is running already, the comic opens in it, whatever it shows.</li>
  </ul>
  <p>A comic opened in one of these ways is added to the list on the shelves, so it is there
  next time. Press <kbd>F11</kbd> for full screen and <kbd>F11</kbd> again to come back.
  Only one copy of the reader runs at a time; started again without a comic, it says
  <b>Program is already running.</b></p></div>
  <h3>Adding comics to the shelves</h3>
  <p>Every comic you open is put on the shelves for you. To add many at once, click
  <b>Edit</b> on the library's top bar, then <b>Import Files</b>, and pick as many comics as
  you like (hold <kbd>Ctrl</kbd> or <kbd>Shift</kbd> in the file window). They go to your whole
  library, or to the list open on the right of the editor. See
  <a href="#lists">Editing your lists</a> to sort them into lists of your own.</p>
</section>

<section id="library">
  <h2>The library</h2>
  <img class="shot" src="images/library.png" alt="The library screen">
  <p>The shelves show fifteen tiles at a time. Rest the pointer on a tile and it grows, and a
  book's tile shows its title (the file name without its extension, or "Series #Number: Title"
  when the comic's ComicInfo.xml says so); click it to open the book
  or the list it stands for. Covers are made from each comic's first
  page the first time it comes on a shelf, and made again when the comic file is newer than its
  cover (you replaced the comic). A file that cannot be read is not opened: the message says
  why under <b>File Error!</b> (no pictures in it, a password, a damaged archive, or not a
  comic archive at all).</p>
  <div class="tiles">
    <div class="tile"><img src="../Data/favorites.jpg" alt=""><div><b>Favorites</b>
      <p>The first tile of your library: the books you opened from the shelves most recently,
      newest first.</p></div></div>
    <div class="tile"><img src="../Data/main.jpg" alt=""><div><b>Library</b>
      <p>The first tile of every other list. It takes you back to your whole library, on the
      shelf you left.</p></div></div>
    <div class="tile"><img src="../Data/folder.jpg" alt=""><div><b>A list of your own</b>
      <p>Its name is written on it. Once its first four books have covers, the tile shows those
      four covers.</p></div></div>
    <div class="tile"><img src="../Data/error_FileNotFound.jpg" alt=""><div><b>A missing book</b>
      <p>The file was moved or deleted. Its name is shown; the list editor can clear such
      entries.</p></div></div>
  </div>
  <h3>Moving along the shelves</h3>
  <p>Drag the knob on the bottom bar and let go: the shelves slide to that part of the list.
  The figures beside it show the shelf the knob points at and how many there are.</p>
  <p>The keys and the wheel move a shelf at a time, and the knob and the figures follow:</p>
  <table>
    <tr><th>Key</th><th>Does</th></tr>
    <tr><td><kbd>&rarr;</kbd>, <kbd>Page&nbsp;Down</kbd>, wheel toward you</td><td>Next shelf</td></tr>
    <tr><td><kbd>&larr;</kbd>, <kbd>Page&nbsp;Up</kbd>, wheel away from you</td><td>Previous shelf</td></tr>
    <tr><td><kbd>Home</kbd></td><td>First shelf</td></tr>
    <tr><td><kbd>End</kbd></td><td>Last shelf</td></tr>
  </table>
  <h3>The top bar</h3>
  <img class="bar" src="images/library-bar.png" alt="Open, Edit and Help buttons">
  <table>
    <tr><td><b>Open</b></td><td>Choose a comic to read. It is also added to the list on the shelves.</td></tr>
    <tr><td><b>Edit</b></td><td>Arrange your library and lists, and set the animation speeds
      (<a href="#lists">Editing your lists</a>).</td></tr>
    <tr><td><b>Help</b></td><td>This page.</td></tr>
  </table>
  <p>The three tiles in the column at the left are <a href="#links">links</a>.</p>
</section>

<section id="reading">
  <h2>Reading</h2>
  <img class="bar" src="images/reader-bar.png" alt="The reader's tool bar">
  <table>
    <tr><td><b>Back</b></td><td>Return to the library.</td></tr>
    <tr><td><b>Page mode</b></td><td>Two pages side by side, or one page across the whole
      width. Click to switch.</td></tr>
    <tr><td><b>Zoom</b> (the round knob)</td><td>At the left the whole page, or the whole
      two-page spread, fits the window; at the right it fills the full width. Let go of the
      knob to apply. The zoom and the page mode stay for the next comic.</td></tr>
    <tr><td><b>Pages</b></td><td>Drag the knob to choose a page and let go to jump there; the
      counter follows the knob.</td></tr>
    <tr><td><b>Counter</b></td><td>The page on show and the number of pages. With two pages on
      show it counts the earlier page.</td></tr>
    <tr><td><b>Direction</b> (the arrow under two pages)</td><td>Read right to left, as manga
      are: the earlier page of a spread stands on the right, the left third and
      <kbd>&larr;</kbd> turn forward, pages turn the other way and the page knob runs from
      the right. Click again to read left to right. New books start the way the library
      editor's "Right to left (manga)" box says.</td></tr>
  </table>
  <p>In two-page mode the first spread is a blank page beside page 1, just like a printed comic
  whose cover is a right-hand page. Blank pages show in white. A page at least as wide as it is
  tall (a double page scanned whole) is shown alone across both halves, and the pages after it
  pair up again from the next one; the page just before it shows alone on the left. In
  one-page mode it is a page like any other.</p>
  <p>The reader remembers where you left each comic: the page on show and the page mode. Go
  back to the library, open another comic or close the reader, and the comic opens there again
  next time, however you open it.</p>
  <p>Pages are fitted as the zoom says. A page taller than the window can be scrolled with the wheel,
  the arrow keys or by dragging in its middle; after a page turn in one-page mode the new page
  glides up to its top.</p>
</section>

<section id="mouse">
  <h2>Mouse and keys</h2>
  <p>The page is split into three zones; the pointer shows which one you are in.</p>
  <div class="zones">
    <div class="zone"><img src="../Data/Cursors/cursor200.png" alt=""><b>Left third</b>
      <p>Click to turn back a page (or a spread); forward when reading right to left.</p></div>
    <div class="zone"><img src="../Data/Cursors/cursor202.png" alt=""><b>Middle third</b>
      <p>Press and move up or down to scroll. The pointer's height picks the part of the page:
      at the top edge you see its top, at the bottom edge its bottom.</p></div>
    <div class="zone"><img src="../Data/Cursors/cursor201.png" alt=""><b>Right third</b>
      <p>Click to turn to the next page (or spread); back when reading right to left.</p></div>
  </div>
  <h3>Keys while reading</h3>
  <table>
    <tr><th>Key</th><th>Does</th></tr>
    <tr><td><kbd>&rarr;</kbd></td><td>Next page, or next spread in two-page mode (previous
      when reading right to left)</td></tr>
    <tr><td><kbd>&larr;</kbd></td><td>Previous page or spread (next when reading right to
      left)</td></tr>
    <tr><td><kbd>Page&nbsp;Down</kbd></td><td>Next page or spread</td></tr>
    <tr><td><kbd>Page&nbsp;Up</kbd></td><td>Previous page or spread</td></tr>
    <tr><td><kbd>Space</kbd></td><td>Read on: scroll down most of a screen while the page
      goes on below, then turn to the next page or spread</td></tr>
    <tr><td><kbd>Shift</kbd> + <kbd>Space</kbd></td><td>Read back: scroll up, then turn
      to the previous page or spread</td></tr>
    <tr><td><kbd>Home</kbd> <kbd>End</kbd></td><td>First or last page (or spread)</td></tr>
    <tr><td><kbd>&uarr;</kbd> <kbd>&darr;</kbd></td><td>Scroll the page up or down</td></tr>
    <tr><td>Mouse wheel</td><td>Scroll the page</td></tr>
    <tr><td><kbd>Ctrl</kbd> + wheel</td><td>Zoom. Hold <kbd>Ctrl</kbd>, turn the
      wheel toward you to widen the page or away from you to fit it, then release
      <kbd>Ctrl</kbd> to apply.</td></tr>
    <tr><td><kbd>Backspace</kbd> <kbd>Esc</kbd></td><td>Back to the library</td></tr>
    <tr><td><kbd>F11</kbd></td><td>Full screen on or off</td></tr>
  </table>
</section>

<section id="lists">
  <h2>Editing your lists</h2>
  <p><b>Edit</b> on the library's top bar opens the list editor. On the left is your whole
  library in shelf order; on the right, the list you picked in the box at the top left (or by
  clicking its name on the left).</p>
  <div class="card"><table>
    <tr><td><b>Create Folder</b></td><td>Type a name in the box at the top left and click to make
      a new, empty list. Letters, digits, spaces, full stops, hyphens, plus signs and underscores
      are allowed; other punctuation is ignored as you type.</td></tr>
    <tr><td><b>Rename</b></td><td>Change the name above the right-hand list and click Rename.</td></tr>
    <tr><td><b>Import Files</b></td><td>Add comics, several at a time, to the library or to the
      open list. Saved at once.</td></tr>
    <tr><td><b>Up</b>, <b>Down</b></td><td>Move the selected entry; click <b>Save</b> to keep the
      new order.</td></tr>
    <tr><td><b>Copy</b>, <b>Move</b></td><td>Copy or move the selected book between the library
      and the open list, then <b>Save</b>.</td></tr>
    <tr><td><b>Delete</b></td><td>On the left: removes the entry. Removing a list puts its books
      back into the library. On the right: takes the book out of the list; it stays in the
      library. Saved at once.</td></tr>
    <tr><td><b>Delete If not Exist</b></td><td>Drops the books whose files are gone; <b>Save</b>
      to keep the result.</td></tr>
  </table></div>
  <h3>Animation speeds</h3>
  <p><b>Book Icons</b> sets how fast tiles grow under the pointer, <b>Menu</b> how fast screens
  and shelves slide, and <b>Comic Page</b> how fast pages turn. Smaller is faster and 0 is the
  quickest. Changes apply at once and are remembered.</p>
  <p class="note">The editor closes as soon as you click outside it, and the shelves then show
  your library again. Click <b>Save</b> before you leave it, or the unsaved changes are lost.</p>
</section>

<section id="theme">
  <h2>The theme</h2>
  <p><b>Change Theme</b> in the list editor opens the theme window, with live previews of the
  library and of the backdrop.</p>
  <ul>
    <li><b>Top and bottom colours</b> make the gradient behind everything, seen around the
      library in a large window or in full screen. Set a colour with its three bars, watch
      the little panel, and click <b>Apply</b>.</li>
    <li><b>Library</b> is the picture behind the book tiles, <b>URL</b> the one behind the link
      tiles, <b>Background</b> the one behind the whole library screen. Pick a JPG, BMP or PNG
      picture with <b>&hellip;</b>, tick <b>Stretched</b> to stretch it instead of repeating it,
      and click <b>Apply</b>.</li>
    <li><b>Defaults</b> brings back the original look.</li>
  </ul>
  <p>The theme is saved when the reader closes.</p>
</section>

<section id="links">
  <h2>Links and this pane</h2>
  <p>The three tiles at the left of the library open web pages right here, in this pane. Their
  pictures and addresses are refreshed over the internet in the background once each time the
  reader starts; new ones appear after a moment.</p>
  <h3>The link server</h3>
  <p>The reader asks no server for new links unless you name one. To name one, close the
  reader, open <code>Data/Settings.ini</code> in your <a href="#files">reader folder</a> with a
  text editor and put its host, with an optional port, under <code>linkserver</code>:</p>
  <p><code>[settings]<br>linkserver=links.example.org:8080</code></p>
  <p>Anything else there (an address with <code>http://</code>, a path or a user name) counts as
  no server. Without one, the tiles keep the pictures and addresses they have. The addresses
  live in <code>Data/URL01.txt</code> to <code>Data/URL03.txt</code> (the first line) and the
  pictures in <code>Data/URL01.jpg</code> to <code>Data/URL03.jpg</code>; you may change them by
  hand while the reader is closed.</p>
  <h3>This pane</h3>
  <p>The grey line at the top of the pane shows the address. Type another one and press
  <kbd>Enter</kbd> to go there. The <b>Library</b> button at the top left brings the shelves
  back.</p>
</section>

<section id="files">
  <h2>Where things are kept</h2>
  <p>Everything the reader keeps sits in its <b>reader folder</b>. Which folder that is:</p>
  <ol>
    <li>the folder given with <code>--app-folder</code>, when the reader is started with one
      (<code>quillzen --app-folder ~/comics-reader</code>);</li>
    <li>otherwise the reader's own folder, when it has a <code>Data</code> folder and you may
      write there: a copy unpacked or built in your home folder keeps everything beside
      itself and can be carried around;</li>
    <li>otherwise, for a reader installed for the whole computer, a folder of your own:
      <code>~/.local/share/quillzen</code> (or <code>$XDG_DATA_HOME/quillzen</code> when that
      variable is set). It is made the first time you start the reader and filled with the
      installed pictures, this help and empty lists. Later starts add only what is missing:
      your lists, settings, links and covers are never replaced. Every user of the computer has
      their own.</li>
  </ol>
  <table>
    <tr><td><code>Library</code></td><td>Your lists: <code>main.bks</code> (the whole library),
      <code>favorites.bks</code> and one <code>.bks</code> file for each list of your own; the
      cover of each comic (a <code>.jpg</code> named after the comic's file) and the pictures of
      your lists (<code>-fol.jpg</code>). Delete a cover to have it made again.
      <code>Positions.ini</code> keeps where you left your last 1000 comics; delete it to have
      every comic open at its start.</td></tr>
    <tr><td><code>Data</code></td><td><code>Settings.ini</code> (animation speeds),
      <code>Theme.ini</code> (colours and pictures), the pictures of the reader's look and the
      link files.</td></tr>
    <tr><td><code>Help</code></td><td>This page.</td></tr>
  </table>
  <p>A list file is plain text with one entry per line: a comic's full path, or the name of a
  list. Its first line names the list that its first tile leads to. Comics are never changed:
  only the one or two pages on show are unpacked, into a private temporary folder. Two comics
  with the same file name in different folders share one cover.</p>
  <p class="note">To start afresh, close the reader and rename your reader folder; the next
  start makes a new one. Copy <code>Library</code> back to keep your lists.</p>
</section>

<section id="problems">
  <h2>Reporting a problem</h2>
  <p>If a comic will not open, the reader says <b>File Error!</b>: the file is not a RAR or ZIP
  archive, is damaged, needs a password, or holds no JPEG pages. Try it in an archive tool
  first. If the reader itself misbehaves, please report it to whoever gave you the reader
  (your distribution's bug tracker, for an installed copy) and include:</p>
  <ul>
    <li>the version, from <code>quillzen --version</code> in a terminal;</li>
    <li>what you did, what you expected and what happened, step by step;</li>
    <li>anything printed when you start <code>quillzen</code> from a terminal and repeat it;</li>
    <li>whether it also happens with a fresh reader folder:
      <code>quillzen --app-folder /tmp/quillzen-test</code>;</li>
    <li>for a comic that shows wrongly, if you may share it, the comic itself, or its list of
      files.</li>
  </ul>
  <p>Please leave out your lists and settings unless asked: they name the comics you keep.</p>
</section>

<footer>Quillzen CBR Reader</footer>
</div>
)HTML";
} // namespace

// Rebuilds the whole document on every call; no text is filled in, so the page is always exactly
// the two literals between fixed opening and closing tags.
QString HelpPageHtml() {
    // Both literals are decoded with fromUtf8, which agrees with the utf-8 character set declared
    // in the head, and the style sheet is embedded so the page loads no external style file. The
    // order matters: the style text must fall between the opening and closing style tags, and the
    // body text between the opening and closing body tags.
    return QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<title>Quillzen CBR Reader - Help</title>\n<style>") +
           QString::fromUtf8(kStyle) + QStringLiteral("</style>\n</head>\n<body>") +
           QString::fromUtf8(kBody) + QStringLiteral("</body>\n</html>\n");
}

} // namespace skin
