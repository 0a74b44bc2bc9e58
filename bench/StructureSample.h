/*
 * Builds a synthetic C++ source for benchmarks of the structure view by repeating one fixed block
 * until the requested line count is reached or passed. Each copy is numbered, so its class,
 * methods and helper function get names that differ from every other copy's. The result always
 * ends on a whole block, so its length is a multiple of the block's 47 lines.
 */
#pragma once

#include <QByteArray>

// A C++ source of about the given number of lines, built from one block that
// holds what the structure view meets in real code: block and line comments,
// a class with access sections and members, member functions defined outside
// the class, a free function, and bodies full of statements, calls, streams
// and control flow.
inline QByteArray structureSampleSource(int lines) {
    QByteArray text;
    // A rough guess of 34 bytes a line, so the buffer seldom grows while filling. The count is
    // widened to qsizetype before multiplying, so a large line count cannot overflow int here.
    text.reserve(qsizetype(lines) * 34);
    int written = 0;
    // The check comes only between blocks, so the text can run up to 46 lines past the request.
    // For example, lines = 100 stops after three blocks at 141 lines. A count of zero or less
    // gives an empty array.
    for (int block = 0; written < lines; ++block) {
        // The block number becomes part of the names, such as Shape0 and Shape1, so no two copies
        // declare the same symbols.
        const QByteArray n = QByteArray::number(block);
        // The block holds 47 lines: a class of 15 lines and three function definitions, each
        // followed by a blank line.
        const QByteArray part = "/* Block " + n +
                                ": geometry helpers\n"
                                "   shared by the drawing code */\n"
                                "class Shape" +
                                n +
                                " : public Base {\n"
                                "    int id;\n"
                                "public:\n"
                                "    Shape" +
                                n +
                                "(int id);\n"
                                "    virtual ~Shape" +
                                n +
                                "();\n"
                                "    double area(int scale) const;\n"
                                "    void draw(Canvas& canvas, int x, int y);\n"
                                "protected:\n"
                                "    int count; // instances\n"
                                "private:\n"
                                "    double width;\n"
                                "    double height;\n"
                                "};\n"
                                "\n"
                                "double Shape" +
                                n +
                                "::area(int scale) const {\n"
                                "    // scaled area\n"
                                "    if (scale > 0) {\n"
                                "        return width * height * scale;\n"
                                "    }\n"
                                "    for (int i = 0; i < count; ++i) {\n"
                                "        total += compute(values[i], factor);\n"
                                "    }\n"
                                "    return 0;\n"
                                "}\n"
                                "\n"
                                "void Shape" +
                                n +
                                "::draw(Canvas& canvas, int x, int y) {\n"
                                "    canvas.move(x, y);\n"
                                "    std::cout << \"draw \" << id << std::endl;\n"
                                "    while (busy()) {\n"
                                "        wait();\n"
                                "    }\n"
                                "}\n"
                                "\n"
                                "static int helper" +
                                n +
                                "(int a, int b)\n"
                                "{\n"
                                "    int result = a + b;\n"
                                "    switch (result) {\n"
                                "    case 0:\n"
                                "        return 1;\n"
                                "    default:\n"
                                "        break;\n"
                                "    }\n"
                                "    return result;\n"
                                "}\n"
                                "\n";
        text += part;
        // Counts the newlines actually appended rather than assuming 47, so editing the block
        // keeps the total right.
        written += int(part.count('\n'));
    }
    return text;
}
