Attribute VB_Name = "Quentil"
' Quentil.dll for Visual Basic 5 and 6, VBA and other VB-style languages: two numbered
' favorites lists per Windows user, shared by every program of the user.
'
' Readers count a list and read its entries by number, 1 to the count; they need no lock.
' Writers take the machine-wide write lock (LockFavoData answers at once, it never waits),
' clear a list and append entries, then give the lock back (UnLockFavoData). Every
' function returns 1 for success and 0 for failure, except GetFavoCount (a count) and
' UnLockFavoData (nonzero when this process held the lock).
'
' Every number here is a Long (32 bits). VB's Integer is 16 bits: never use it for a list
' type, a result or an entry number.
'
' A program loads the Quentil.dll of its own bitness: VB5, VB6 and 32-bit Office the one of
' the win32 archive, 64-bit Office the one of the win64 archive. Both share the same lists
' and the same lock. Quentil.dll must sit beside the program (or in a folder on the path).
' VBA 7 (Office 2010 and later, 32-bit and 64-bit) reads the PtrSafe declarations under
' #If VBA7; VB5, VB6 and older VBA, which know no PtrSafe and are 32-bit only, the classic
' ones under #Else. No argument is a pointer-sized integer: list types and results stay
' Long (32 bits in both), and the record goes ByRef, as a pointer of the process's size.
Option Explicit

Public Const FAVO_LIST_MAIN As Long = 1
Public Const FAVO_LIST_OTHER As Long = 2
' The highest entry number that adding gives out: a list holds at most 99 entries.
Public Const FAVO_MAX_ENTRIES As Long = 99

' Six Variants, passed by reference: 16 bytes each, 96 in all, in a 32-bit program; 24
' bytes each, 144 in all, in 64-bit Office.
'
' Number: the entry number. The library reads and writes only its 32-bit value (bytes 8
'   to 11 in both), never its type, so it must hold a Long: Rec.Number = CLng(n). An Integer
'   (Rec.Number = 3, or CInt) is 16 bits: the library would read bytes 10-11 as they were
'   and see a wrong number. Assign CLng(0) before AddFavoData to read the new number back.
' Name, CabiPath, Path, URL, TAG: a String, or Null for no text. Assign Null to every
'   text slot you leave without text: adding refuses an Empty (unassigned) slot.
'
' Who owns the texts: the record does, also those GetFavoData stores; VB frees them when
' the record goes out of scope or its slots are assigned. GetFavoData, however, writes its
' texts over the slots without freeing what they held: before reading into a record that
' holds texts from an earlier read or add, reset it (assign a fresh, empty FavoRecord to
' it, or set each text slot to Empty), or the old texts leak.
Public Type FavoRecord
    Number As Variant
    Name As Variant
    CabiPath As Variant
    Path As Variant
    URL As Variant
    TAG As Variant
End Type

' The record's size in bytes, which LenB of a FavoRecord must give: six Variants of 16 bytes
' in a 32-bit program, of 24 in 64-bit Office. Check it before the first call:
'   Dim Rec As FavoRecord
'   If LenB(Rec) <> FAVO_RECORD_SIZE Then Err.Raise 5, , "FavoRecord must be " & FAVO_RECORD_SIZE & " bytes"
#If Win64 Then
    Public Const FAVO_RECORD_SIZE As Long = 144
#Else
    Public Const FAVO_RECORD_SIZE As Long = 96
#End If

#If VBA7 Then
    ' The number of entries of the list; 0 for an empty, missing or unknown list.
    Public Declare PtrSafe Function GetFavoCount Lib "Quentil.dll" (ByVal ListType As Long) As Long
    ' Reads entry Rec.Number into the five text slots (Null where the entry has no text).
    Public Declare PtrSafe Function GetFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As FavoRecord) As Long
    ' Appends an entry, setting Rec.Number to its number (count + 1) first. Needs the lock.
    Public Declare PtrSafe Function AddFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As FavoRecord) As Long
    ' Deletes every entry; 1 only when every deletion succeeded, 0 on an empty list (with or
    ' without the lock). Needs the lock.
    Public Declare PtrSafe Function RemoveAllFavoData Lib "Quentil.dll" (ByVal ListType As Long) As Long
    ' Takes the write lock without waiting: 1 when this call took it; 0 when another process
    ' holds it, or this process already does.
    Public Declare PtrSafe Function LockFavoData Lib "Quentil.dll" () As Long
    ' Gives the lock back: nonzero when this process held it, else 0.
    Public Declare PtrSafe Function UnLockFavoData Lib "Quentil.dll" () As Long
#Else
    ' The same functions for VB5, VB6 and VBA 6, as described above.
    Public Declare Function GetFavoCount Lib "Quentil.dll" (ByVal ListType As Long) As Long
    Public Declare Function GetFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As FavoRecord) As Long
    Public Declare Function AddFavoData Lib "Quentil.dll" (ByVal ListType As Long, ByRef Rec As FavoRecord) As Long
    Public Declare Function RemoveAllFavoData Lib "Quentil.dll" (ByVal ListType As Long) As Long
    Public Declare Function LockFavoData Lib "Quentil.dll" () As Long
    Public Declare Function UnLockFavoData Lib "Quentil.dll" () As Long
#End If
