# OrbIDE 2.0 editor settings for PHP documents.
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
# The hypertext lexer compares tags, attributes, VBScript and PHP words in
# lower case, so those sets are written in lower case; JavaScript and the SGML
# declarations keep their case.
# PHP code runs from <?php to ?>; the HTML around it is coloured as in html.sci.

lexer=hypertext
extensions=*.php

# Comment markers of Comment Block, Comment Stream and Comment Box
comment.block=//
comment.stream.start=/*
comment.stream.end=*/
comment.box.start=/*
comment.box.middle= *
comment.box.end= */

property.fold=1
property.fold.html=1
property.fold.html.preprocessor=1
property.fold.compact=1
property.fold.hypertext.comment=1
property.html.tags.case.sensitive=0

# HTML elements and attributes (styles 1 and 3)
keywords.0=a abbr acronym address applet area article aside audio b base basefont bdi \
    bdo bgsound big blink blockquote body br button canvas caption center cite code col \
    colgroup data datalist dd del details dfn dialog dir div dl dt em embed fieldset \
    figcaption figure font footer form frame frameset h1 h2 h3 h4 h5 h6 head header \
    hgroup hr html i iframe img input ins isindex kbd keygen label legend li link main \
    map mark marquee math menu meta meter nav nobr noembed noframes noscript object ol \
    optgroup option output p param picture plaintext pre progress q rp rt ruby s samp \
    script search section select slot small source span strike strong style sub summary \
    sup svg table tbody td template textarea tfoot th thead time title tr track tt u ul \
    var video wbr xmp hta:application abbr accept accept-charset accesskey action align \
    alink allow alt archive async autocapitalize autocomplete autofocus autoplay axis \
    background bgcolor border cellpadding cellspacing char charoff charset checked cite \
    class classid clear code codebase codetype color cols colspan compact content \
    contenteditable controls coords crossorigin data datetime declare decoding default \
    defer dir dirname disabled download draggable enctype enterkeyhint face for form \
    formaction formenctype formmethod formnovalidate formtarget frame frameborder \
    headers height hidden high href hreflang hspace http-equiv id inert inputmode \
    integrity ismap itemid itemprop itemref itemscope itemtype kind label lang language \
    link list loading longdesc loop low marginheight marginwidth max maxlength media \
    method min minlength multiple muted name nohref nomodule nonce noresize noshade \
    novalidate nowrap onabort onafterprint onbeforeprint onbeforeunload onblur oncancel \
    oncanplay onchange onclick onclose oncontextmenu oncopy oncut ondblclick ondrag \
    ondragend ondragenter ondragleave ondragover ondragstart ondrop onerror onfocus \
    onhashchange oninput oninvalid onkeydown onkeypress onkeyup onload onmessage \
    onmousedown onmouseenter onmouseleave onmousemove onmouseout onmouseover onmouseup \
    onpaste onpopstate onreset onresize onscroll onselect onstorage onsubmit onunload \
    onwheel open optimum pattern ping placeholder popover poster preload profile \
    readonly referrerpolicy rel required rev reversed role rows rowspan rules sandbox \
    scheme scope scrolling selected shape size sizes slot span spellcheck src srcdoc \
    srclang srcset standby start step style summary tabindex target text title translate \
    type usemap valign value valuetype version vlink vspace width wrap xml:lang xmlns \
    applicationname borderstyle caption contextmenu icon innerborder maximizebutton \
    minimizebutton navigable scroll scrollflat selection showintaskbar singleinstance \
    sysmenu windowstate public

# JavaScript keywords inside <script> (style 47)
keywords.1=async await break case catch class const continue debugger default delete do \
    else enum export extends false finally for from function get if implements import in \
    instanceof interface let new null of package private protected public return set \
    static super switch this throw true try typeof undefined var void while with yield \
    arguments NaN Infinity

# PHP keywords, types and magic constants (style 121)
keywords.4=__halt_compiler abstract and array as break callable case catch class clone \
    const continue declare default die do echo else elseif empty enddeclare endfor \
    endforeach endif endswitch endwhile enum eval exit extends final finally fn for \
    foreach function global goto if implements include include_once instanceof insteadof \
    interface isset list match namespace new or print private protected public readonly \
    require require_once return static switch throw trait try unset use var while xor \
    yield true false null self parent bool int float string iterable object mixed void \
    never __class__ __dir__ __file__ __function__ __line__ __method__ __namespace__ \
    __trait__

# SGML declarations such as <!DOCTYPE html>, compared with letter case (style 22)
keywords.5=DOCTYPE ELEMENT ATTLIST ENTITY NOTATION doctype element attlist entity \
    notation

# Styles of the lexer
# text
style.0=fore:#000000
# known tag (set 0)
style.1=fore:#0000C0,bold
# unknown tag
style.2=fore:#C00000,bold
# known attribute (set 0)
style.3=fore:#7A3E9D
# unknown attribute
style.4=fore:#C00000
# number
style.5=fore:#008080
# double-quoted value
style.6=fore:#A31515
# single-quoted value
style.7=fore:#A31515
# other text inside a tag
style.8=fore:#404040
# comment <!-- -->
style.9=fore:#5F7A5F,italic
# entity &amp;
style.10=fore:#008080,italic
# end of a tag /> or >
style.11=fore:#0000C0,bold
# XML declaration start <?xml
style.12=fore:#8B4513
# XML declaration end ?>
style.13=fore:#8B4513
# script tag
style.14=fore:#0000C0,bold
# ASP <% @
style.15=fore:#8B4513,back:#FFFBE0
# ASP <%
style.16=fore:#8B4513,back:#FFFBE0
# CDATA section
style.17=fore:#A31515,back:#F8F8F0
# PHP start <?php and end ?>
style.18=fore:#8B4513,bold
# unquoted value
style.19=fore:#A31515
# ASP X-Code comment
style.20=fore:#5F7A5F,italic
# SGML <! >
style.21=fore:#000080
# SGML command
style.22=fore:#000080,bold
# SGML parameter
style.23=fore:#006060
# SGML double-quoted string
style.24=fore:#A31515
# SGML single-quoted string
style.25=fore:#A31515
# SGML error
style.26=fore:#FFFFFF,back:#C03030
# SGML special
style.27=fore:#3050C0
# SGML entity
style.28=fore:#008080,italic
# SGML comment
style.29=fore:#5F7A5F,italic
# SGML block
style.31=fore:#000080
# JavaScript start
style.40=fore:#8B4513
# JavaScript default
style.41=fore:#000000
# JavaScript comment /* */
style.42=fore:#5F7A5F,italic
# JavaScript line comment //
style.43=fore:#5F7A5F,italic
# JavaScript documentation comment
style.44=fore:#4A7070,italic
# JavaScript number
style.45=fore:#008080
# JavaScript word
style.46=fore:#000000
# JavaScript keyword (set 1)
style.47=fore:#0000C0,bold
# JavaScript double-quoted string
style.48=fore:#A31515
# JavaScript single-quoted string
style.49=fore:#A31515
# JavaScript symbol
style.50=fore:#404040
# JavaScript string not closed at the end of the line
style.51=fore:#A31515,back:#FBE3E3,eolfilled
# JavaScript regular expression
style.52=fore:#6A2C91,back:#F5F0FA
# PHP complex variable {$x}
style.104=fore:#7A3E9D
# PHP default
style.118=fore:#000000
# PHP double-quoted string
style.119=fore:#A31515
# PHP single-quoted string
style.120=fore:#A31515
# PHP keyword (set 4)
style.121=fore:#0000C0,bold
# PHP number
style.122=fore:#008080
# PHP variable $x
style.123=fore:#7A3E9D
# PHP comment /* */
style.124=fore:#5F7A5F,italic
# PHP line comment // or #
style.125=fore:#5F7A5F,italic
# PHP variable inside a double-quoted string
style.126=fore:#7A3E9D,bold
# PHP operator
style.127=fore:#404040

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
