#pragma once

// Each kind's rules for its compiler's messages; the kind table points at
// them (see LineAnalyser in CompilerKinds.h).

#include <QString>

class AnalysisContext;
class OrbCompileClass;
struct AnalysisVariables;

namespace AnalyserRules {
struct RuleLine;
}

namespace KindAnalysers {

using AnalyserRules::RuleLine;

// The C/C++ family.
void gcc(OrbCompileClass& job, const RuleLine& line, const QString& previous,
         AnalysisVariables& vars, AnalysisContext& context);
void dmc(OrbCompileClass& job, const RuleLine& line, const QString& previous,
         AnalysisVariables& vars, AnalysisContext& context);
void bcc(OrbCompileClass& job, const RuleLine& line, const QString& previous,
         AnalysisVariables& vars, AnalysisContext& context);
void owc(OrbCompileClass& job, const RuleLine& line, const QString& previous,
         AnalysisVariables& vars, AnalysisContext& context);
void vcpp(OrbCompileClass& job, const RuleLine& line, const QString& previous,
          AnalysisVariables& vars, AnalysisContext& context);
void lcc(OrbCompileClass& job, const RuleLine& line, const QString& previous,
         AnalysisVariables& vars, AnalysisContext& context);

// Free Pascal, Java, D and the .NET compilers.
void fpc(OrbCompileClass& job, const RuleLine& line, const QString& previous,
         AnalysisVariables& vars, AnalysisContext& context);
void java(OrbCompileClass& job, const RuleLine& line, const QString& previous,
          AnalysisVariables& vars, AnalysisContext& context);
void dmd(OrbCompileClass& job, const RuleLine& line, const QString& previous,
         AnalysisVariables& vars, AnalysisContext& context);
void csharp(OrbCompileClass& job, const RuleLine& line, const QString& previous,
            AnalysisVariables& vars, AnalysisContext& context);
void vbnet(OrbCompileClass& job, const RuleLine& line, const QString& previous,
           AnalysisVariables& vars, AnalysisContext& context);

// GHC, the one analyser that reads the line before.
void ghc(OrbCompileClass& job, const RuleLine& line, const QString& previous,
         AnalysisVariables& vars, AnalysisContext& context);

} // namespace KindAnalysers
