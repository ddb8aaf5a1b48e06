; FAT16 boot loader for the volumes the formatter writes.
;
; This file assembles to a whole 512-byte boot sector so that the assembler
; checks every fixed offset; the formatter takes only the code area
; 0x03E..0x182 from it (the layout header, the texts and the names are its own
; and sit at the same offsets as here).
;
; The BIOS (or the master boot record of a partitioned disk) loads this sector
; to 0000:7C00 and jumps to it with DL = BIOS drive number. The loader:
;   1. reads its geometry from the BPB in this very sector, so it works for
;      every layout, including the 63 hidden sectors of the partitioned kinds;
;   2. reads the root directory one sector at a time and looks for the entry
;      named by the "IO      SYS" field at 0x1D8 (not a label, not a folder);
;   3. loads the first four sectors of that file's first cluster and starts
;      it as described under "Handing over" below;
;   4. on failure prints "Invalid system disk" (no such entry, or the file is
;      not a system loader) or "Disk I/O error" (a read failed), then
;      "Replace the disk, and then press any key", waits for a key and asks
;      the BIOS to boot again (int 19h).
;
; Handing over (the convention of the 95/98 family's IO.SYS):
;   - the first LOAD_SECTORS (4) sectors of IO.SYS, 2048 bytes, lie at
;     0070:0000 (linear 0x0700); the file must start with "MZ". Only these
;     sectors are loaded, taken one after the other from the first data
;     sector of the file's first cluster: IO.SYS itself loads the rest. This
;     holds because IO.SYS is the first file copied onto a fresh disk and
;     every layout has at least 4 sectors per cluster.
;   - execution starts at 0070:0200, the first byte after IO.SYS's header
;     sector;
;   - DL  = BIOS drive number we were booted from (also stored in the BPB's
;           drive number field, 0x24);
;   - SS:BP = 0000:7C00, this boot sector with its BPB, still in memory;
;     SS:SP = 0000:7BFC, below the dword described next;
;   - dword at SS:BP-4 = absolute sector number (hidden sectors included) of
;     the first data sector, that is of cluster 2;
;   - DI  = first cluster of IO.SYS (SI = 0, the high word, always 0 on FAT16);
;   - DS = ES = 0, interrupts enabled.
;
; Disk reads use the BIOS's extended read (int 13h AH=42h) with absolute
; sector numbers; where that fails the read is tried once more with the CHS
; call (AH=02h), the geometry taken from the BPB's sectors per track and heads.
; Sectors are taken to be 512 bytes, as in every layout the formatter writes;
; the code needs a 386 or later, as does the system it starts.

        cpu     386
        bits    16
        org     0x7C00

LOAD_SEG        equ     0x0070
LOAD_ADDR       equ     LOAD_SEG * 16
LOAD_SECTORS    equ     4
ENTRY_OFFSET    equ     0x0200
SECTOR_BYTES    equ     512
ENTRY_BYTES     equ     32
ATTR_LABEL_OR_DIR equ   0x18

; BPB fields, addressed from BP = 0x7C00.
%define bpb_sectors_per_cluster byte [bp+0x0D]
%define bpb_reserved_sectors    word [bp+0x0E]
%define bpb_fat_count           byte [bp+0x10]
%define bpb_root_entries        word [bp+0x11]
%define bpb_fat_sectors         word [bp+0x16]
%define bpb_sectors_per_track   word [bp+0x18]
%define bpb_heads               word [bp+0x1A]
%define bpb_hidden_sectors      dword [bp+0x1C]
%define bpb_drive               byte [bp+0x24]
%define first_data_sector       dword [bp-4]

; 0x000: jump and layout header, written by the formatter.
        times   0x30 db 0
; 0x030: end of the volume label field and the file system type.
        db      "ME    "
        db      "FAT16   "

; 0x03E: the jump of the bootable layouts lands here. The layouts that jump
; to 0x040 are never made bootable; the two no-ops still make that jump land
; on the start of the loader.
start:
        nop
        nop
        cli
        xor     ax, ax
        mov     ss, ax
        mov     sp, 0x7C00 - 4
        mov     ds, ax
        mov     es, ax
        sti
        cld
        mov     bp, 0x7C00
        mov     bpb_drive, dl

        ; Root directory: after the hidden, reserved and FAT sectors.
        movzx   eax, bpb_fat_count
        movzx   ecx, bpb_fat_sectors
        mul     ecx
        movzx   ecx, bpb_reserved_sectors
        add     eax, ecx
        add     eax, bpb_hidden_sectors
        ; Data area: after the root directory's sectors (16 entries each).
        movzx   edx, bpb_root_entries
        add     dx, SECTOR_BYTES / ENTRY_BYTES - 1
        shr     dx, 4
        add     edx, eax
        mov     first_data_sector, edx

        mov     cx, bpb_root_entries
        jcxz    invalid_disk
        mov     di, LOAD_ADDR + SECTOR_BYTES
next_entry:
        cmp     di, LOAD_ADDR + SECTOR_BYTES
        jb      check_entry
        mov     bx, LOAD_ADDR
        call    read_sector
        mov     di, LOAD_ADDR
check_entry:
        cmp     byte [di], 0            ; end of the directory
        je      invalid_disk
        test    byte [di+11], ATTR_LABEL_OR_DIR
        jnz     skip_entry
        pusha
        mov     si, io_sys_name
        mov     cx, 11
        repe    cmpsb
        popa
        je      found
skip_entry:
        add     di, ENTRY_BYTES
        loop    next_entry
        jmp     invalid_disk

found:
        ; Clusters 0 and 1 do not exist: an entry pointing there is damaged.
        mov     di, [di+0x1A]
        cmp     di, 2
        jb      invalid_disk
        lea     eax, [di-2]
        movzx   ecx, bpb_sectors_per_cluster
        mul     ecx
        add     eax, first_data_sector
        mov     bx, LOAD_ADDR
        mov     cx, LOAD_SECTORS
load_next:
        call    read_sector
        loop    load_next
        ; Anything else than a system loader (a damaged entry pointing into
        ; some other file, say) must not be started.
        cmp     word [LOAD_ADDR], "MZ"
        jne     invalid_disk

        mov     dl, bpb_drive
        xor     si, si
        jmp     LOAD_SEG:ENTRY_OFFSET

disk_error:
        mov     si, msg_disk_error
        jmp     print
invalid_disk:
        mov     si, msg_invalid_disk
; Prints the text at SI; a byte 0xFF ends a reason and continues with the
; "Replace the disk" text, whose 0 ends the printing.
print:
        lodsb
        cmp     al, 0xFF
        jne     print_char
        mov     si, msg_replace
        jmp     print
print_char:
        test    al, al
        jz      wait_key
        mov     ah, 0x0E
        mov     bx, 7
        int     0x10
        jmp     print
wait_key:
        xor     ah, ah
        int     0x16
        int     0x19

; Reads absolute sector EAX to ES:BX, then advances EAX by one sector and BX by
; 512 bytes. Jumps to disk_error when the sector cannot be read.
read_sector:
        pushad
        push    dword 0                 ; packet: sector number, high dword
        push    eax                     ; sector number, low dword
        push    es                      ; buffer segment
        push    bx                      ; buffer offset
        push    byte 1                  ; sector count
        push    byte 0x10               ; packet size
        mov     si, sp
        mov     dl, bpb_drive
        mov     ah, 0x42
        int     0x13
        jnc     read_done
        ; CHS: sector = s mod spt + 1, head = (s / spt) mod heads,
        ; cylinder = s / spt / heads, which must fit in 10 bits.
        mov     eax, [si+8]
        xor     edx, edx
        movzx   ecx, bpb_sectors_per_track
        div     ecx
        inc     dx
        mov     bx, dx
        xor     edx, edx
        movzx   ecx, bpb_heads
        div     ecx
        cmp     eax, 1024
        cmc                             ; carry set: cylinder out of reach
        jc      read_done
        mov     ch, al
        shl     ah, 6
        or      ah, bl
        mov     cl, ah
        mov     dh, dl
        mov     dl, bpb_drive
        les     bx, [si+4]
        mov     ax, 0x0201
        int     0x13
read_done:
        lea     sp, [si+16]             ; keeps the carry flag
        popad
        jc      disk_error
        inc     eax
        add     bx, SECTOR_BYTES
        ret

code_end:
        times   0x183-($-$$) db 0
msg_invalid_disk:
        db      13, 10, "Invalid system disk", 0xFF
msg_disk_error:
        db      13, 10, "Disk I/O error", 0xFF
msg_replace:
        db      13, 10, "Replace the disk, and then press any key", 13, 10, 0, 0
io_sys_name:
        db      "IO      SYS"
        db      "MSDOS   SYS"
        times   0x1FE-($-$$) db 0
        dw      0xAA55

%if msg_disk_error - $$ != 0x199 || msg_replace - $$ != 0x1AA || io_sys_name - $$ != 0x1D8
%error "texts moved from their fixed offsets"
%endif
