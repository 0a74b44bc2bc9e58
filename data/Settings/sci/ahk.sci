# OrbIDE 2.0 editor settings for AutoHotkey documents.
#
# Format: one setting per line, key=value. A line whose first non-blank character
# is '#' is a comment; blank lines are ignored. A line ending in '\' continues on
# the next line, the two parts joined by one blank.
#   lexer=<name>             Scintilla lexer: cpp, d, pascal, vb, vbscript,
#                            hypertext, haskell, python, or null for no colouring
#   extensions=<wildcards>   the files this language is for (informational only)
#   keywords.N=<words>       keyword set N (0-8) of the lexer, words separated by
#                            blanks; a repeated keywords.N adds to the set
#   style.N=<attributes>     look of the lexer's style number N (0-255), attributes
#                            separated by ',':  fore:#RRGGBB  back:#RRGGBB  bold
#                            italic  underline  eolfilled  font:<name>  size:<points>
#   property.<name>=<value>  a lexer property, e.g. property.fold.compact=1
#   comment.<kind>=<marker>  a comment marker: block (line comment), stream.start,
#                            stream.end, box.start, box.middle, box.end; taken as
#                            written after '=', leading blanks included; empty when
#                            the language has no comment of that kind
#   caret.fore=#RRGGBB       the caret's colour
#   caret.line=0|1           highlight the caret's line; caret.line.back=#RRGGBB
#                            its background
#   selection.fore=#RRGGBB   text colour and background of the selection
#   selection.back=#RRGGBB
#   edge.column=<0-999>      a vertical line at that column (0: none);
#   edge.colour=#RRGGBB      edge.colour its colour
# Keys other than keywords.N appear at most once. A property.fold* set here
# takes the place of the editor's own folding flag of that name.
# Styles 32-37 belong to the editor itself: 32 every style's base, 33 line
# numbers, 34 matching brace, 35 unmatched brace, 36 control characters,
# 37 indentation guides. The font name and size come from the Preferences, so
# the styles here leave them out.
#
# Scintilla has no AutoHotkey lexer, so the C++ lexer stands in: it colours the
# commands below, strings, numbers, /* */ comments and #directives (as
# preprocessor lines) well. It does not know ';' comments, which stay in the
# text colour, and it compares words with letter case, so every command is
# listed as usually written and once more in lower case. AutoHotkey has no
# single-quoted strings, so style 7 looks like plain text: an apostrophe in a
# comment then changes nothing.

lexer=cpp
extensions=*.ahk

# Comment markers of Comment Block, Comment Stream and Comment Box
comment.block=;
comment.stream.start=/*
comment.stream.end=*/
comment.box.start=/*
comment.box.middle= *
comment.box.end= */

property.fold=1
property.fold.comment=1
property.fold.compact=1
property.lexer.cpp.track.preprocessor=0

# Commands and control flow (style 5)
keywords.0=AutoTrim BlockInput Break Catch Click ClipWait Continue Control ControlClick \
    ControlFocus ControlGet ControlGetFocus ControlGetPos ControlGetText ControlMove \
    ControlSend ControlSendRaw ControlSetText CoordMode Critical DetectHiddenText \
    DetectHiddenWindows Drive DriveGet DriveSpaceFree Edit Else EnvAdd EnvDiv EnvGet \
    EnvMult EnvSet EnvSub EnvUpdate Exit ExitApp FileAppend FileCopy FileCopyDir \
    FileCreateDir FileCreateShortcut FileDelete FileEncoding FileGetAttrib \
    FileGetShortcut FileGetSize FileGetTime FileGetVersion FileInstall FileMove \
    FileMoveDir FileRead FileReadLine FileRecycle FileRecycleEmpty FileRemoveDir \
    FileSelectFile FileSelectFolder FileSetAttrib FileSetTime Finally For FormatTime \
    GetKeyState Global Gosub Goto GroupActivate GroupAdd GroupClose GroupDeactivate Gui \
    GuiControl GuiControlGet Hotkey If IfEqual IfExist IfGreater IfGreaterOrEqual \
    IfInString IfLess IfLessOrEqual IfMsgBox IfNotEqual IfNotExist IfNotInString \
    IfWinActive IfWinExist IfWinNotActive IfWinNotExist ImageSearch IniDelete IniRead \
    IniWrite Input InputBox KeyHistory KeyWait ListHotkeys ListLines ListVars Local Loop \
    Menu MouseClick MouseClickDrag MouseGetPos MouseMove MsgBox OnExit OutputDebug Pause \
    PixelGetColor PixelSearch PostMessage Process Progress Random RegDelete RegRead \
    RegWrite Reload Return Run RunAs RunWait Send SendEvent SendInput SendLevel \
    SendMessage SendMode SendPlay SendRaw SetBatchLines SetCapsLockState SetControlDelay \
    SetDefaultMouseSpeed SetEnv SetFormat SetKeyDelay SetMouseDelay SetNumLockState \
    SetRegView SetScrollLockState SetStoreCapsLockMode SetTimer SetTitleMatchMode \
    SetWinDelay SetWorkingDir Shutdown Sleep Sort SoundBeep SoundGet SoundGetWaveVolume \
    SoundPlay SoundSet SoundSetWaveVolume SplashImage SplashTextOff SplashTextOn \
    SplitPath Static StatusBarGetText StatusBarWait StringCaseSense StringGetPos \
    StringLeft StringLen StringLower StringMid StringReplace StringRight StringSplit \
    StringTrimLeft StringTrimRight StringUpper Suspend SysGet Thread Throw ToolTip \
    Transform TrayTip Try URLDownloadToFile Until While WinActivate WinActivateBottom \
    WinClose WinGet WinGetActiveStats WinGetActiveTitle WinGetClass WinGetPos WinGetText \
    WinGetTitle WinHide WinKill WinMaximize WinMenuSelectItem WinMinimize WinMinimizeAll \
    WinMinimizeAllUndo WinMove WinRestore WinSet WinSetTitle WinShow WinWait \
    WinWaitActive WinWaitClose WinWaitNotActive ByRef true false

# The same in lower case
keywords.0=autotrim blockinput break catch click clipwait continue control controlclick \
    controlfocus controlget controlgetfocus controlgetpos controlgettext controlmove \
    controlsend controlsendraw controlsettext coordmode critical detecthiddentext \
    detecthiddenwindows drive driveget drivespacefree edit else envadd envdiv envget \
    envmult envset envsub envupdate exit exitapp fileappend filecopy filecopydir \
    filecreatedir filecreateshortcut filedelete fileencoding filegetattrib \
    filegetshortcut filegetsize filegettime filegetversion fileinstall filemove \
    filemovedir fileread filereadline filerecycle filerecycleempty fileremovedir \
    fileselectfile fileselectfolder filesetattrib filesettime finally for formattime \
    getkeystate global gosub goto groupactivate groupadd groupclose groupdeactivate gui \
    guicontrol guicontrolget hotkey if ifequal ifexist ifgreater ifgreaterorequal \
    ifinstring ifless iflessorequal ifmsgbox ifnotequal ifnotexist ifnotinstring \
    ifwinactive ifwinexist ifwinnotactive ifwinnotexist imagesearch inidelete iniread \
    iniwrite input inputbox keyhistory keywait listhotkeys listlines listvars local loop \
    menu mouseclick mouseclickdrag mousegetpos mousemove msgbox onexit outputdebug pause \
    pixelgetcolor pixelsearch postmessage process progress random regdelete regread \
    regwrite reload return run runas runwait send sendevent sendinput sendlevel \
    sendmessage sendmode sendplay sendraw setbatchlines setcapslockstate setcontroldelay \
    setdefaultmousespeed setenv setformat setkeydelay setmousedelay setnumlockstate \
    setregview setscrolllockstate setstorecapslockmode settimer settitlematchmode \
    setwindelay setworkingdir shutdown sleep sort soundbeep soundget soundgetwavevolume \
    soundplay soundset soundsetwavevolume splashimage splashtextoff splashtexton \
    splitpath static statusbargettext statusbarwait stringcasesense stringgetpos \
    stringleft stringlen stringlower stringmid stringreplace stringright stringsplit \
    stringtrimleft stringtrimright stringupper suspend sysget thread throw tooltip \
    transform traytip try urldownloadtofile until while winactivate winactivatebottom \
    winclose winget wingetactivestats wingetactivetitle wingetclass wingetpos wingettext \
    wingettitle winhide winkill winmaximize winmenuselectitem winminimize winminimizeall \
    winminimizeallundo winmove winrestore winset winsettitle winshow winwait \
    winwaitactive winwaitclose winwaitnotactive byref

# Built-in variables and functions (style 16)
keywords.1=A_AhkPath A_AhkVersion A_AppData A_AppDataCommon A_CaretX A_CaretY \
    A_ComputerName A_ComSpec A_DD A_DDD A_DDDD A_Desktop A_DesktopCommon A_EndChar \
    A_EventInfo A_ExitReason A_GuiControl A_GuiEvent A_Hour A_IPAddress1 A_Index \
    A_IsAdmin A_IsCompiled A_IsUnicode A_LastError A_LineFile A_LineNumber A_LoopField \
    A_LoopFileExt A_LoopFileFullPath A_LoopFileName A_LoopFilePath A_LoopReadLine \
    A_LoopRegName A_Min A_MM A_MMM A_MMMM A_Mon A_MSec A_MyDocuments A_Now A_NowUTC \
    A_OSType A_OSVersion A_PriorHotkey A_PriorKey A_ProgramFiles A_Programs \
    A_ScreenHeight A_ScreenWidth A_ScriptDir A_ScriptFullPath A_ScriptHwnd A_ScriptName \
    A_Sec A_Space A_StartMenu A_Startup A_Tab A_Temp A_ThisFunc A_ThisHotkey A_ThisLabel \
    A_ThisMenu A_ThisMenuItem A_TickCount A_TimeIdle A_TimeSincePriorHotkey \
    A_TimeSinceThisHotkey A_UserName A_WDay A_WinDir A_WorkingDir A_YDay A_Year A_YYYY \
    Clipboard ClipboardAll ErrorLevel Abs Asc Ceil Chr ComObjCreate DllCall Exp \
    FileExist FileOpen Floor Format Func GetKeyName InStr IsFunc IsLabel IsObject Ln Log \
    Max Min Mod NumGet NumPut Object OnMessage Ord RegExMatch RegExReplace Round Sqrt \
    StrLen StrReplace StrSplit SubStr Trim LTrim RTrim VarSetCapacity WinActive WinExist

# The same in lower case
keywords.1=a_ahkpath a_ahkversion a_appdata a_appdatacommon a_caretx a_carety \
    a_computername a_comspec a_dd a_ddd a_dddd a_desktop a_desktopcommon a_endchar \
    a_eventinfo a_exitreason a_guicontrol a_guievent a_hour a_ipaddress1 a_index \
    a_isadmin a_iscompiled a_isunicode a_lasterror a_linefile a_linenumber a_loopfield \
    a_loopfileext a_loopfilefullpath a_loopfilename a_loopfilepath a_loopreadline \
    a_loopregname a_min a_mm a_mmm a_mmmm a_mon a_msec a_mydocuments a_now a_nowutc \
    a_ostype a_osversion a_priorhotkey a_priorkey a_programfiles a_programs \
    a_screenheight a_screenwidth a_scriptdir a_scriptfullpath a_scripthwnd a_scriptname \
    a_sec a_space a_startmenu a_startup a_tab a_temp a_thisfunc a_thishotkey a_thislabel \
    a_thismenu a_thismenuitem a_tickcount a_timeidle a_timesincepriorhotkey \
    a_timesincethishotkey a_username a_wday a_windir a_workingdir a_yday a_year a_yyyy \
    clipboard clipboardall errorlevel abs asc ceil chr comobjcreate dllcall exp \
    fileexist fileopen floor format func getkeyname instr isfunc islabel isobject ln log \
    max min mod numget numput object onmessage ord regexmatch regexreplace round sqrt \
    strlen strreplace strsplit substr trim ltrim rtrim varsetcapacity winactive winexist

# Styles of the lexer
# default
style.0=fore:#000000
# block comment /* */
style.1=fore:#5F7A5F,italic
# line comment //
style.2=fore:#5F7A5F,italic
# documentation comment /** */
style.3=fore:#4A7070,italic
# number
style.4=fore:#008080
# keyword (set 0)
style.5=fore:#0000C0,bold
# double-quoted string
style.6=fore:#A31515
# single quote: plain text in AutoHotkey
style.7=fore:#000000
# UUID
style.8=fore:#008080
# preprocessor line
style.9=fore:#8B4513
# operator
style.10=fore:#404040
# identifier
style.11=fore:#000000
# string not closed: plain text in AutoHotkey, where a lone quote is common
style.12=fore:#000000
# verbatim string @""
style.13=fore:#A31515
# regular expression
style.14=fore:#6A2C91,back:#F5F0FA
# documentation line comment /// or //!
style.15=fore:#4A7070,italic
# secondary keyword (set 1)
style.16=fore:#2F5FA0
# documentation keyword (set 2)
style.17=fore:#2E6A80,bold,italic
# unknown documentation keyword
style.18=fore:#C03030,italic
# global class or typedef (set 3)
style.19=fore:#7A3E9D
# raw string
style.20=fore:#8B2252
# triple-quoted string
style.21=fore:#A31515
# hash-quoted string
style.22=fore:#A31515
# comment in a preprocessor line
style.23=fore:#5F7A5F,italic
# documentation comment in a preprocessor line
style.24=fore:#4A7070,italic
# user-defined literal
style.25=fore:#008080
# task marker (set 5) in a comment
style.26=fore:#D06000,bold,italic
# escape sequence in a string
style.27=fore:#B5651D

# Styles of the editor
# base of every style
style.32=fore:#000000,back:#FFFFFF
# line numbers
style.33=fore:#808080,back:#F2F2F2
# matching brace
style.34=fore:#0000FF,back:#D8F0D8,bold
# unmatched brace
style.35=fore:#FF0000,back:#FBE3E3,bold
# indentation guides
style.37=fore:#C0C0C0
