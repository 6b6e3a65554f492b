{ Quentil.dll for Delphi and Free Pascal: two numbered favorites lists per Windows user,
  shared by every program of the user.

  Readers count a list and read its entries by number, 1 to the count; they need no lock.
  Writers take the machine-wide write lock (LockFavoData answers at once, it never waits),
  clear a list and append entries, then give the lock back (UnLockFavoData). Every
  function returns 1 for success and 0 for failure, except GetFavoCount (a count) and
  UnLockFavoData (nonzero when this process held the lock).

  Every integer here is a LongInt, 32 bits in every compiler, mode and platform. Never use
  Integer: it is 16 bits under Free Pascal's default mode (and under Turbo Pascal), and a
  16-bit list type or result would not match the DLL's arguments.

  The unit serves 32-bit and 64-bit programs alike (Delphi's Win32 and Win64 platforms,
  Free Pascal's i386-win32 and x86_64-win64 targets); each needs the Quentil.dll of its own
  bitness beside it (or in a folder on the path): the one of the win32 archive for a Win32
  program, the one of the win64 archive for a Win64 program. Both share the same lists and
  the same lock. }
unit Quentil;

{$IFDEF FPC}
  {$MODE DELPHI}
{$ENDIF}

interface

const
  FAVO_LIST_MAIN = 1;
  FAVO_LIST_OTHER = 2;
  { The highest entry number that adding gives out: a list holds at most 99 entries. }
  FAVO_MAX_ENTRIES = 99;

type
  { Six OLE Automation VARIANTs, passed by reference: 16 bytes each, 96 in all, on Win32;
    24 bytes each, 144 in all, on Win64.

    Number: the entry number. The library reads and writes only its 32-bit value (bytes
      8 to 11, on both platforms), never its type: assign it a LongInt, Rec.Number := LongInt(N), so that it
      is a varInteger. Assign it one before AddFavoData too, to read the new entry's
      number from it afterwards.
    Name, CabiPath, Path, URL, TAG: a text (a WideString, varOleStr) or Null for no text.
      Assign Null to every text slot you leave without text: adding refuses an Empty
      (unassigned) slot.

    Who owns the texts: the record does, also those GetFavoData stores. OleVariant fields
    are freed by the compiler when the record is finalized (it goes out of scope, is
    assigned, or Finalize(Rec) is called). GetFavoData, however, writes its texts over the
    slots without freeing what they held: before reading into a record that holds texts
    from an earlier read or add, reset it, Rec := Default(TFavoRecord) (Delphi 2009 and
    later, Free Pascal 3) or Finalize(Rec), or the old texts leak. }
  TFavoRecord = record
    Number: OleVariant;
    Name: OleVariant;
    CabiPath: OleVariant;
    Path: OleVariant;
    URL: OleVariant;
    TAG: OleVariant;
  end;
  PFavoRecord = ^TFavoRecord;

{$IFDEF WIN64}
  {$IF SizeOf(TFavoRecord) <> 144}
    {$MESSAGE FATAL 'TFavoRecord must be 144 bytes on Win64: six 24-byte VARIANTs'}
  {$IFEND}
{$ELSE}
  {$IF SizeOf(TFavoRecord) <> 96}
    {$MESSAGE FATAL 'TFavoRecord must be 96 bytes on Win32: six 16-byte VARIANTs'}
  {$IFEND}
{$ENDIF}

{ The number of entries of the list; 0 for an empty, missing or unknown list. }
function GetFavoCount(ListType: LongInt): LongInt; stdcall; external 'Quentil.dll';
{ Reads entry Rec.Number into the five text slots (Null where the entry has no text). }
function GetFavoData(ListType: LongInt; var Rec: TFavoRecord): LongInt; stdcall; external 'Quentil.dll';
{ Appends an entry, setting Rec.Number to its number (count + 1) first. Needs the lock. }
function AddFavoData(ListType: LongInt; var Rec: TFavoRecord): LongInt; stdcall; external 'Quentil.dll';
{ Deletes every entry; 1 only when every deletion succeeded, 0 on an empty list (with or
  without the lock). Needs the lock. }
function RemoveAllFavoData(ListType: LongInt): LongInt; stdcall; external 'Quentil.dll';
{ Takes the write lock without waiting: 1 when this call took it; 0 when another process
  holds it, or this process already does. }
function LockFavoData: LongInt; stdcall; external 'Quentil.dll';
{ Gives the lock back: nonzero when this process held it, else 0. }
function UnLockFavoData: LongInt; stdcall; external 'Quentil.dll';

implementation

uses
  Variants;  { the variant support that OleVariant texts and Null need }

end.
