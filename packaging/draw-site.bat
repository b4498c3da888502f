@echo off
rem draw-site.bat PAGEMAP ROOTURL
rem
rem Converts the page map into site.dot in the current folder and, when
rem GraphViz's dot can be started, draws site.svg from it: the tree of first
rem links (examples\tree.gvpr), left to right. A site with a menu on every
rem page draws that way in seconds, where dot on all its links may work for
rem many minutes without a word. site.dot keeps every link, for the other
rem pictures the README shows.
rem
rem Ends with webvane's status when that is not 0, else with the status of
rem the drawing (9009 when dot cannot be started).
setlocal
if "%~2"=="" goto usage

rem webvane's messages go to webvane.log, and to the screen when the run
rem was refused or failed; a failure report goes to the screen at once.
"%~dp0webvane.exe" %1 site.dot %2 >webvane.log
if errorlevel 1 goto refused
echo site.dot is written (webvane.log tells how it went).

rem Started rather than looked up: a dot that cannot be found fails here
rem with 9009 like any other that cannot be started.
dot -V >nul 2>&1
if errorlevel 1 goto nodot
gvpr -f "%~dp0examples\tree.gvpr" -o site-tree.dot site.dot
if errorlevel 1 exit /b %errorlevel%
dot -Grankdir=LR -Tsvg site-tree.dot -o site.svg
if errorlevel 1 exit /b %errorlevel%
echo site.svg is drawn: every page once, under the first page that links to it.
exit /b 0

:refused
set status=%errorlevel%
type webvane.log
rem A refusal most often means this: a typo, or another folder.
if not exist %1 echo There is no page map %1 in %CD%.
exit /b %status%

:nodot
echo GraphViz's dot could not be started, so no picture was drawn.
echo Get GraphViz from https://graphviz.org/download/ and put its bin folder
echo on the PATH; then run draw-site.bat again. site.dot is ready.
exit /b 9009

:usage
echo Usage: draw-site PAGEMAP ROOTURL
echo Converts the page map into site.dot here and draws site.svg from it.
echo Example: draw-site page_map.txt https://www.example.com/
exit /b 2
