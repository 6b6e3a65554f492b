{ A Free Pascal caller in Delphi mode that uses the archive's Quentil unit, built for Win32
  and for Win64, each against the archive of its bitness.
    pascal_caller            every check below; exit code 0 when all passed
    pascal_caller hold NAME  takes the lock, sets event NAME.ready, waits for NAME.go,
                             gives the lock back; exit code: the take's result
    pascal_caller main NAME  makes list 1 hold the one entry NAME; with no NAME, empties
                             it; exit code 0 when it did }
program pascal_caller;

{$MODE DELPHI}
{$CODEPAGE UTF8}
{$APPTYPE CONSOLE}

uses
  Windows, Variants, Quentil;

var
  Failures: LongInt = 0;

procedure Check(Ok: Boolean; const What: AnsiString);
begin
  if not Ok then
  begin
    WriteLn('pascal_caller: FAILED: ', What);
    Inc(Failures);
  end;
end;

function HoldLock(const Name: AnsiString): LongInt;
var
  Ready, Go: THandle;
begin
  Ready := CreateEventA(nil, True, False, PAnsiChar(Name + '.ready'));
  Go := CreateEventA(nil, True, False, PAnsiChar(Name + '.go'));
  Result := LockFavoData;
  SetEvent(Ready);
  WaitForSingleObject(Go, 60000);
  if Result = 1 then UnLockFavoData;
  CloseHandle(Ready);
  CloseHandle(Go);
end;

function NamedRecord(const Name: WideString): TFavoRecord;
begin
  Result := Default(TFavoRecord);
  Result.Number := LongInt(0);
  Result.Name := Name;
  Result.CabiPath := Null;
  Result.Path := WideString('C:\Favorites');
  Result.URL := Null;
  Result.TAG := WideString('pascal');
end;

{ Clears list 1 and, when Name is not empty, adds it as the list's only entry. }
function SetMainList(const Name: WideString): Boolean;
var
  Rec: TFavoRecord;
begin
  Result := False;
  if LockFavoData <> 1 then Exit;
  RemoveAllFavoData(FAVO_LIST_MAIN);
  Result := GetFavoCount(FAVO_LIST_MAIN) = 0;
  if Result and (Name <> '') then
  begin
    Rec := NamedRecord(Name);
    Result := AddFavoData(FAVO_LIST_MAIN, Rec) = 1;
  end;
  UnLockFavoData;
end;

{ Busy bytes of every heap of the process: the BSTRs of the record live there. }
function HeapBusyBytes: PtrUInt;
var
  Heaps: array[0..63] of THandle;
  Count, I: DWORD;
  Entry: TProcessHeapEntry;
begin
  Result := 0;
  Count := GetProcessHeaps(Length(Heaps), Heaps[0]);
  for I := 0 to Count - 1 do
  begin
    if I > High(Heaps) then Break;
    HeapLock(Heaps[I]);
    FillChar(Entry, SizeOf(Entry), 0);
    while HeapWalk(Heaps[I], Entry) do
      if (Entry.wFlags and PROCESS_HEAP_ENTRY_BUSY) <> 0 then Inc(Result, Entry.cbData);
    HeapUnlock(Heaps[I]);
  end;
end;

{ Another process holds the lock: taking it, adding and clearing are all refused. }
procedure CheckRefusedWhileHeld;
var
  Name: AnsiString;
  Ready, Go: THandle;
  StartInfo: TStartupInfoA;
  Child: TProcessInformation;
  CommandLine: AnsiString;
  Rec: TFavoRecord;
  Before: LongInt;
begin
  Name := 'pascal_caller_hold';
  Ready := CreateEventA(nil, True, False, PAnsiChar(Name + '.ready'));
  Go := CreateEventA(nil, True, False, PAnsiChar(Name + '.go'));
  FillChar(StartInfo, SizeOf(StartInfo), 0);
  StartInfo.cb := SizeOf(StartInfo);
  CommandLine := '"' + ParamStr(0) + '" hold ' + Name;
  if not CreateProcessA(nil, PAnsiChar(CommandLine), nil, nil, False, 0, nil, nil, StartInfo, Child) then
  begin
    Check(False, 'start the process that holds the lock');
    Exit;
  end;
  Check(WaitForSingleObject(Ready, 30000) = WAIT_OBJECT_0, 'the other process is ready');

  Before := GetFavoCount(FAVO_LIST_OTHER);
  Check(LockFavoData = 0, 'lock refused while another process holds it');
  Rec := NamedRecord('refused');
  Check(AddFavoData(FAVO_LIST_OTHER, Rec) = 0, 'add refused while another process holds the lock');
  Check(GetFavoCount(FAVO_LIST_OTHER) = Before, 'a refused add changes nothing');
  Check(RemoveAllFavoData(FAVO_LIST_OTHER) = 0, 'clear refused while another process holds the lock');
  Check(GetFavoCount(FAVO_LIST_OTHER) = Before, 'a refused clear changes nothing');

  SetEvent(Go);
  WaitForSingleObject(Child.hProcess, 30000);
  CloseHandle(Child.hThread);
  CloseHandle(Child.hProcess);
  CloseHandle(Ready);
  CloseHandle(Go);
end;

{ The names, as written and as they read back in the two system code pages the test runs
  under. In 1252 (Western) accented letters stay, and Greek ones become "?" except for the
  look-alike Latin "a"; in 1253 (Greek) the Greek name stays, accents fall off where a
  look-alike exists, and the rest becomes "?". }
const
  Names: array[1..3] of WideString = ('Café Müller', 'Ærøskøbing', 'Αθήνα');
  ReadBack1252: array[1..3] of WideString = ('Café Müller', 'Ærøskøbing', '????a');
  ReadBack1253: array[1..3] of WideString = ('Cafe Muller', '?roskobing', 'Αθήνα');

function ReadBack(N: LongInt): WideString;
begin
  if GetACP = 1253 then Result := ReadBack1253[N] else Result := ReadBack1252[N];
end;

procedure CheckRoundTrip;
var
  Rec: TFavoRecord;
  N: LongInt;
begin
  Check(LockFavoData = 1, 'take the lock');
  RemoveAllFavoData(FAVO_LIST_OTHER);
  Check(GetFavoCount(FAVO_LIST_OTHER) = 0, 'list 2 empty to start with');
  Check(RemoveAllFavoData(FAVO_LIST_OTHER) = 0, 'clearing an empty list answers 0');
  for N := 1 to 3 do
  begin
    Rec := NamedRecord(Names[N]);
    Check(AddFavoData(FAVO_LIST_OTHER, Rec) = 1, 'add ' + UTF8Encode(Names[N]));
    Check((VarType(Rec.Number) = varInteger) and (Rec.Number = N), 'the added entry''s number');
  end;
  Check(UnLockFavoData <> 0, 'give the lock back');
  Check(GetFavoCount(FAVO_LIST_OTHER) = 3, 'count after three adds');

  for N := 1 to 3 do
  begin
    Rec := Default(TFavoRecord);
    Rec.Number := LongInt(N);
    Check(GetFavoData(FAVO_LIST_OTHER, Rec) = 1, 'read entry');
    Check(VarType(Rec.Name) = varOleStr, 'the name is a text');
    Check(WideString(Rec.Name) = ReadBack(N), 'name read back: ' + UTF8Encode(WideString(Rec.Name)));
    Check(VarIsNull(Rec.CabiPath) and VarIsNull(Rec.URL), 'slots without text read back as Null');
    Check(WideString(Rec.Path) = 'C:\Favorites', 'path read back');
    Check(WideString(Rec.TAG) = 'pascal', 'tag read back');
  end;
end;

{ Reading into one record again and again, reset in between, keeps the heap where it was:
  without the reset every read would leak the five texts of the one before. }
procedure CheckRereadDoesNotLeak;
const
  Warmup = 100;
  Reads = 500;
  AllowedBytes = 4096;
var
  Rec: TFavoRecord;
  I: LongInt;
  Before, After: PtrUInt;
begin
  Rec := Default(TFavoRecord);
  for I := 1 to Warmup + Reads do
  begin
    if I = Warmup + 1 then Before := HeapBusyBytes;
    Rec := Default(TFavoRecord);
    Rec.Number := LongInt(1);
    GetFavoData(FAVO_LIST_OTHER, Rec);
    Rec := Default(TFavoRecord);
    Rec.Number := LongInt(1);
    GetFavoData(FAVO_LIST_OTHER, Rec);
  end;
  Check(WideString(Rec.Name) = ReadBack(1), 'the last read still reads');
  After := HeapBusyBytes;
  WriteLn('pascal_caller: heap busy bytes ', Before, ' -> ', After, ' over ', 2 * Reads, ' reads');
  Check(After <= Before + AllowedBytes, 'reading a record twice leaks nothing');
end;

begin
  if (ParamCount = 2) and (ParamStr(1) = 'hold') then
    Halt(HoldLock(ParamStr(2)));
  if (ParamCount in [1, 2]) and (ParamStr(1) = 'main') then
    if SetMainList(WideString(ParamStr(2))) then Halt(0) else Halt(1);

{$IFDEF WIN64}
  Check(SizeOf(TFavoRecord) = 144, 'TFavoRecord is 144 bytes on Win64');
{$ELSE}
  Check(SizeOf(TFavoRecord) = 96, 'TFavoRecord is 96 bytes on Win32');
{$ENDIF}
  Check((GetACP = 1252) or (GetACP = 1253), 'the system code page is 1252 or 1253, for which the read-backs are known');
  WriteLn('pascal_caller: system code page ', GetACP);
  while UnLockFavoData <> 0 do ;
  CheckRefusedWhileHeld;
  CheckRoundTrip;
  CheckRereadDoesNotLeak;

  Check(LockFavoData = 1, 'take the lock to clear');
  Check(RemoveAllFavoData(FAVO_LIST_OTHER) = 1, 'clear');
  UnLockFavoData;
  if Failures = 0 then WriteLn('pascal_caller: ok') else WriteLn('pascal_caller: ', Failures, ' failed');
  if Failures <> 0 then Halt(1);
end.
